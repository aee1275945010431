/*
 * Gives access to the shared descriptor of the LG ThinQ kind.
 */
#pragma once

#include "core/connectors/kinddescriptor.h"

namespace domila {

[[nodiscard]] const KindDescriptor &lgThinQKind();

} // namespace domila
