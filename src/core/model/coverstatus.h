#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace domila {

// Where a cover (a blind, curtain, shutter, garage door…) is, or where it is going.
enum class CoverStatus { open, closed, opening, closing };

[[nodiscard]] std::string_view rawValue(CoverStatus status);
// Exact, case-sensitive match; any other text gives no status.
[[nodiscard]] std::optional<CoverStatus> coverStatusFromRaw(std::string_view raw);
// "Open", "Closed", "Opening" or "Closing".
[[nodiscard]] std::string label(CoverStatus status);

} // namespace domila
