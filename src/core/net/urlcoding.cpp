#include "core/net/urlcoding.h"

namespace domila {

std::string percentEncoded(std::string_view text, std::string_view kept)
{
    static constexpr std::string_view hex = "0123456789ABCDEF";
    std::string encoded;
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

bool isPathSegment(std::string_view id)
{
    return !id.empty() && id != "." && id != ".." && id.find('/') == std::string_view::npos;
}

std::optional<std::string> urlPart(CURLU *url, CURLUPart which, unsigned int flags)
{
    char *value = nullptr;
    if (curl_url_get(url, which, &value, flags) != CURLUE_OK)
        return std::nullopt;
    std::string text(value);
    curl_free(value);
    return text;
}

} // namespace domila
