/*
 * Codes text for URLs and uses libcurl's URL parser to split and rebuild addresses. The query
 * functions sit on the byte-level coders: writing encodes names and values before joining them,
 * and reading splits the raw query before decoding, so an escaped "&" or "=" stays inside its
 * item. Failures come back as an empty optional or an empty list, not as an exception. No state is
 * shared between calls.
 */
#include "core/net/urlcoding.h"

#include <algorithm>
#include <memory>

namespace domila {

std::string percentEncoded(std::string_view text, std::string_view kept)
{
    static constexpr std::string_view hex = "0123456789ABCDEF";
    std::string encoded;
    // Unsigned, so that the shift below gives an index from 0 to 15 for bytes above 0x7F too: the
    // UTF-8 bytes C3 A9 become "%C3%A9".
    for (const unsigned char c : text) {
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alphanumeric || kept.find(static_cast<char>(c)) != std::string_view::npos) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0x0F];
        }
    }
    return encoded;
}

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string percentDecoded(std::string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so "%4" at the end is copied as it stands. A bad
        // first digit leaves high at -1, and the second is then not looked at.
        const int high = text[i] == '%' && i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low >= 0) {
            result += static_cast<char>(high * 16 + low);
            // With the loop's own step this passes the whole escape, so text is decoded only once:
            // "%2541" gives "%41", not "A".
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

bool isPathSegment(std::string_view id)
{
    return !id.empty() && id != "." && id != ".." && id.find('/') == std::string_view::npos;
}

std::optional<std::string> urlPart(CURLU *url, CURLUPart which, unsigned int flags)
{
    char *value = nullptr;
    if (curl_url_get(url, which, &value, flags) != CURLUE_OK)
        return std::nullopt;
    // The string is curl's allocation, so it is copied and then released with curl_free.
    std::string text(value);
    curl_free(value);
    return text;
}

} // namespace domila

namespace domila::urlquery {

namespace {

// Query text keeps what RFC 3986 allows in a query value, bar the separators "&", "=" and "+".
constexpr std::string_view queryKept = "-._~:/@!$'()*,;?";

using Url = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// Any scheme: callbacks arrive on "domila:" addresses as well as on http ones.
Url parsed(const std::string &address)
{
    Url url(curl_url(), curl_url_cleanup);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return {nullptr, curl_url_cleanup};
    return url;
}

} // namespace

std::optional<std::string> appendingPath(const std::string &base, std::string_view path)
{
    Url url = parsed(base);
    if (!url)
        return std::nullopt;
    // Trailing slashes go first, so "/api/" and "/api" both give "/api/x" for "x", and a bare "/"
    // gives "/x". The path is set without CURLU_URLENCODE, so the caller encodes what needs it.
    std::string joined = urlPart(url.get(), CURLUPART_PATH).value_or("/");
    while (joined.ends_with('/'))
        joined.pop_back();
    joined += "/" + std::string(path);
    if (curl_url_set(url.get(), CURLUPART_PATH, joined.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    return urlPart(url.get(), CURLUPART_URL);
}

std::string encoded(const std::vector<Item> &items)
{
    std::string query;
    for (const auto &[name, value] : items) {
        if (!query.empty())
            query += '&';
        query += percentEncoded(name, queryKept) + "=" + percentEncoded(value, queryKept);
    }
    return query;
}

std::vector<ReadItem> items(const std::string &address)
{
    Url url = parsed(address);
    const auto query = url ? urlPart(url.get(), CURLUPART_QUERY) : std::nullopt;
    std::vector<ReadItem> result;
    if (!query)
        return result;
    std::string_view rest = *query;
    while (true) {
        const std::string_view item = rest.substr(0, rest.find('&'));
        const auto equals = item.find('=');
        if (equals == std::string_view::npos)
            result.push_back({percentDecoded(item), std::nullopt});
        else
            result.push_back({percentDecoded(item.substr(0, equals)), percentDecoded(item.substr(equals + 1))});
        // An item as long as the rest had no "&" after it and is the last. Empty items are kept:
        // "a=1&" gives "a" and then an item with an empty name and no value.
        if (item.size() == rest.size())
            break;
        rest.remove_prefix(item.size() + 1);
    }
    return result;
}

std::optional<std::string> firstValue(const std::vector<ReadItem> &items, std::string_view name)
{
    const auto it = std::ranges::find(items, name, &ReadItem::name);
    // Only the first match counts: for "a&a=1" the result is empty, although a later "a" has a
    // value.
    return it == items.end() ? std::nullopt : it->value;
}

} // namespace domila::urlquery
