#pragma once

#include <string_view>

namespace domila {

// Orders names as people read them: letters without regard to case, runs of digits by their value,
// so "Lamp 2" comes before "lamp 10". Names that differ only in case or leading zeros are equal.
[[nodiscard]] bool naturalLess(std::string_view left, std::string_view right);

} // namespace domila
