#pragma once

#include "core/connectors/kinddescriptor.h"

#include <span>
#include <string>

namespace domila {

// Every kind of connection, in the order the catalogue offers them.
[[nodiscard]] std::span<const KindDescriptor *const> kindDescriptors();
[[nodiscard]] const KindDescriptor &descriptorOf(ConnectorKind kind);

[[nodiscard]] std::string displayName(ConnectorKind kind);
[[nodiscard]] std::string summary(ConnectorKind kind);

} // namespace domila
