#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace domila {

// A web address the connectors can use: it parses, and its scheme is exactly "http" or "https".
struct WebUrl {
    std::string text;
    std::string scheme;
    std::string host;
};

// No value when the text is not UTF-8, does not parse, has another scheme (letter case counts) or has no
// host, or a host that is not UTF-8 once its percent-encoding is decoded.
[[nodiscard]] std::optional<WebUrl> parseWebUrl(std::string_view text);

// An address as a person types it: blanks and line breaks trimmed from both ends, "http://" put in front
// when it names no scheme, then read as parseWebUrl does.
[[nodiscard]] std::optional<WebUrl> parseTypedWebUrl(std::string_view typed);

// "scheme://host:port" of a web address, the port written out even when it is the scheme's default,
// so two addresses reach the same server exactly when their origins are equal. No value when the text
// is not a web address.
[[nodiscard]] std::optional<std::string> webOrigin(std::string_view text);

} // namespace domila
