#pragma once

#include <curl/curl.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// URL and query coding for every address Domila builds or reads.
namespace domila {

// RFC 3986 unreserved characters besides letters and digits: what a query value or path segment keeps.
inline constexpr std::string_view unreservedMarks = "-._~";

// Percent-encodes every byte except ASCII letters, digits and the characters in kept.
[[nodiscard]] std::string percentEncoded(std::string_view text, std::string_view kept = unreservedMarks);
// Decodes every "%XX" escape; a "%" that starts no escape stays as it is, and "+" stays a plus.
[[nodiscard]] std::string percentDecoded(std::string_view text);

// True when an id from outside stays one path segment: "a/../b" would reach another resource.
[[nodiscard]] bool isPathSegment(std::string_view id);

// One part of an address parsed by libcurl, with curl_url_get's flags; no value when the address has none.
[[nodiscard]] std::optional<std::string> urlPart(CURLU *url, CURLUPart which, unsigned int flags = 0);

} // namespace domila

// Paths on a server's base address, queries and form bodies, as the sign-in flows write and read them.
namespace domila::urlquery {

using Item = std::pair<std::string, std::string>;

// An item as read back: an item written without "=" has no value.
struct ReadItem {
    std::string name;
    std::optional<std::string> value;
};

// The base address with path appended after its own path (one "/" between), keeping its query.
// No value when the base is not an absolute address.
[[nodiscard]] std::optional<std::string> appendingPath(const std::string &base, std::string_view path);

// name=value pairs joined by "&". Everything that could change how the query reads ("&", "=", "+",
// "#", "%", blanks, non-ASCII) is percent-encoded; ":" and "/" stay as they are.
[[nodiscard]] std::string encoded(const std::vector<Item> &items);

// The items of the address's query, percent-decoded, in order; none when it has no query or does not parse.
[[nodiscard]] std::vector<ReadItem> items(const std::string &address);

// The value of the first item named name, when that item exists and has a value.
[[nodiscard]] std::optional<std::string> firstValue(const std::vector<ReadItem> &items, std::string_view name);

} // namespace domila::urlquery
