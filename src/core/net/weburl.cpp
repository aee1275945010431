#include "core/net/weburl.h"

#include "core/model/utf8.h"
#include "core/net/urlcoding.h"

#include <curl/curl.h>

#include <memory>

namespace domila {

namespace {

using Url = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// curl puts a numeric address in its usual form before it decodes a percent-encoded host, and decodes a
// host only once, so such a host may name its server differently once written into another address
// ("127.0.%312" is read as "127.0.12", which reads again as "127.0.0.12"; "%2541" as "%41", then "A").
// Only a host that reads back the same is taken.
bool readsBackTheSame(std::string_view scheme, const std::string &host)
{
    Url url(curl_url(), curl_url_cleanup);
    const std::string written = std::string(scheme) + "://" + host + "/";
    if (!url || curl_url_set(url.get(), CURLUPART_URL, written.c_str(), 0) != CURLUE_OK)
        return false;
    const auto again = urlPart(url.get(), CURLUPART_HOST);
    return again && *again == host;
}

} // namespace

std::optional<WebUrl> parseWebUrl(std::string_view text)
{
    // curl lower-cases the scheme it parses, so the letter case is checked on the text itself.
    const auto colon = text.find(':');
    const std::string_view scheme = text.substr(0, colon);
    if (colon == std::string_view::npos || (scheme != "http" && scheme != "https"))
        return std::nullopt;
    Url url(curl_url(), curl_url_cleanup);
    const std::string owned(text);
    // The address is shown and handed on as text, which must be UTF-8.
    if (!isValidUtf8(owned) || !url || curl_url_set(url.get(), CURLUPART_URL, owned.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    // curl decodes a percent-encoded host, which may leave bytes that are no text at all, or a host that
    // is decoded or normalised again once written into another address.
    auto host = urlPart(url.get(), CURLUPART_HOST);
    if (!host || host->empty() || !isValidUtf8(*host) || !readsBackTheSame(scheme, *host))
        return std::nullopt;
    return WebUrl{owned, std::string(scheme), *host};
}

std::optional<WebUrl> parseTypedWebUrl(std::string_view typed)
{
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = typed.find_first_not_of(blanks);
    std::string address(first == std::string_view::npos ? std::string_view() : typed.substr(first, typed.find_last_not_of(blanks) - first + 1));
    if (address.find("://") == std::string::npos)
        address = "http://" + address;
    return parseWebUrl(address);
}

std::optional<std::string> webOrigin(std::string_view text)
{
    const auto web = parseWebUrl(text);
    if (!web)
        return std::nullopt;
    Url url(curl_url(), curl_url_cleanup);
    char *port = nullptr;
    if (!url || curl_url_set(url.get(), CURLUPART_URL, web->text.c_str(), 0) != CURLUE_OK
        || curl_url_get(url.get(), CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) != CURLUE_OK)
        return std::nullopt;
    const std::string origin = web->scheme + "://" + web->host + ":" + port;
    curl_free(port);
    return origin;
}

} // namespace domila
