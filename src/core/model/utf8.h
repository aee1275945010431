#pragma once

#include <string>

namespace domila {

// True when text is well-formed UTF-8 (no overlong forms, surrogates or stray bytes): what the JSON
// output of the command line and the desktop's text widgets can carry.
[[nodiscard]] bool isValidUtf8(const std::string &text);

} // namespace domila
