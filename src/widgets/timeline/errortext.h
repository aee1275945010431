#pragma once

#include <exception>
#include <string>

namespace domila {

// The text a widget shows instead of its device. A device that is not found points to the tray program
// when there are no connections at all.
[[nodiscard]] std::string errorText(const std::exception_ptr &error);

} // namespace domila
