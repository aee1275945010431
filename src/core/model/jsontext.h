#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace domila {

// Deeper values come only from hostile or broken peers, and copying or printing one recurses once per
// level, so a deep enough answer would overflow the stack.
inline constexpr int maxJsonDepth = 64;

// Every JSON text from a service, a stored value or a file is read here. Gives a discarded value
// (is_discarded()) when the text is not JSON or nests objects and arrays more than maxJsonDepth deep.
[[nodiscard]] nlohmann::json parseJson(std::string_view text);

} // namespace domila
