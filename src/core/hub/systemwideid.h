#pragma once

#include "core/model/uuid.h"

#include <string>
#include <string_view>

namespace domila {

// Device ids outside a connector are system-wide: "<connection UUID>::<connector's own id>".
inline constexpr std::string_view systemWideIdSeparator = "::";

[[nodiscard]] std::string systemWideId(const Uuid &connection, const std::string &nativeId);

} // namespace domila
