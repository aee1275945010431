/*
 * Gives access to the one shared descriptor of the Home Assistant kind.
 */
#pragma once

#include "core/connectors/kinddescriptor.h"

namespace domila {

[[nodiscard]] const KindDescriptor &homeAssistantKind();

} // namespace domila
