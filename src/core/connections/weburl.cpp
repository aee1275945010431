#include "core/connections/weburl.h"

#include "core/connections/urlcoding.h"

#include <curl/curl.h>

#include <memory>

namespace domila {

std::optional<WebUrl> parseWebUrl(std::string_view text)
{
    // curl lower-cases the scheme it parses, so the letter case is checked on the text itself.
    const auto colon = text.find(':');
    const std::string_view scheme = text.substr(0, colon);
    if (colon == std::string_view::npos || (scheme != "http" && scheme != "https"))
        return std::nullopt;
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    const std::string owned(text);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, owned.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    auto host = urlPart(url.get(), CURLUPART_HOST);
    if (!host || host->empty())
        return std::nullopt;
    return WebUrl{owned, std::string(scheme), *host};
}

} // namespace domila
