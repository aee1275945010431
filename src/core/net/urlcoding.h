#pragma once

#include <curl/curl.h>

#include <optional>
#include <string>
#include <string_view>

namespace domila {

// RFC 3986 unreserved characters besides letters and digits: what a query value or path segment keeps.
inline constexpr std::string_view unreservedMarks = "-._~";

// Percent-encodes every byte except ASCII letters, digits and the characters in kept.
[[nodiscard]] std::string percentEncoded(std::string_view text, std::string_view kept = unreservedMarks);

// True when an id from outside stays one path segment: "a/../b" would reach another resource.
[[nodiscard]] bool isPathSegment(std::string_view id);

// One part of an address parsed by libcurl, with curl_url_get's flags; no value when the address has none.
[[nodiscard]] std::optional<std::string> urlPart(CURLU *url, CURLUPart which, unsigned int flags = 0);

} // namespace domila
