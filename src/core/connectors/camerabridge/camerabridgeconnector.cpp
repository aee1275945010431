#include "core/connectors/camerabridge/camerabridgeconnector.h"

#include "core/model/domilaerror.h"
#include "core/net/basicauthorization.h"
#include "core/net/httpclient.h"
#include "core/net/urlcoding.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace domila {

namespace {

using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// The bridge's own path stays in front: a bridge behind "/cams" serves "/cams/api/stream.m3u8".
std::string withPlaylistPath(std::string path)
{
    while (path.ends_with('/'))
        path.pop_back();
    return path + "/api/stream.m3u8";
}

struct Credentials {
    std::optional<std::string> username;
    std::optional<std::string> password;
};

// Takes "user:password@" out of an address. Every address we hand on (stream addresses end up in
// players, logs and `devices --json`) stays free of them; they travel only in the Authorization header.
Credentials takeCredentials(std::string &address)
{
    UrlHandle url(curl_url(), &curl_url_cleanup);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK)
        return {};
    Credentials found{urlPart(url.get(), CURLUPART_USER, CURLU_URLDECODE), urlPart(url.get(), CURLUPART_PASSWORD, CURLU_URLDECODE)};
    if (!found.username && !found.password)
        return {};
    for (const CURLUPart part : {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS})
        curl_url_set(url.get(), part, nullptr, 0);
    if (const auto bare = urlPart(url.get(), CURLUPART_URL))
        address = *bare;
    return found;
}

} // namespace

CameraBridgeConnector::CameraBridgeConnector(std::string bridgeURL, std::optional<std::string> username,
                                             std::optional<std::string> password)
    : m_bridgeURL(std::move(bridgeURL))
    , m_username(std::move(username))
    , m_password(std::move(password))
{
    // Credentials written into the address count when the connection names no user of its own.
    Credentials inAddress = takeCredentials(m_bridgeURL);
    if (!m_username || m_username->empty()) {
        m_username = std::move(inAddress.username);
        m_password = std::move(inAddress.password);
    }
}

std::optional<std::string> CameraBridgeConnector::authorization() const
{
    if (!m_username || m_username->empty())
        return std::nullopt;
    return basicAuthorization(*m_username, m_password.value_or(""));
}

std::string CameraBridgeConnector::playlistURL(const std::string &streamName) const
{
    // The query is added as text: curl would rewrite its escapes in lower case.
    const std::string query = "?src=" + percentEncoded(streamName);
    UrlHandle url(curl_url(), &curl_url_cleanup);
    const auto path = url && curl_url_set(url.get(), CURLUPART_URL, m_bridgeURL.c_str(), 0) == CURLUE_OK
                          ? urlPart(url.get(), CURLUPART_PATH)
                          : std::nullopt;
    if (!path || curl_url_set(url.get(), CURLUPART_PATH, withPlaylistPath(*path).c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_QUERY, nullptr, 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_FRAGMENT, nullptr, 0) != CURLUE_OK) {
        // An address curl cannot take apart gets the playlist path alone.
        return withPlaylistPath(m_bridgeURL);
    }
    const auto base = urlPart(url.get(), CURLUPART_URL);
    return base ? *base + query : withPlaylistPath(m_bridgeURL);
}

std::vector<Device> CameraBridgeConnector::devices()
{
    const std::optional<std::string> auth = authorization();
    HttpClient http{.baseURL = m_bridgeURL, .headers = {}, .serviceName = "Domila Camera Bridge"};
    if (auth)
        http.headers.emplace("Authorization", *auth);
    const nlohmann::json streams = http.request("GET", "api/streams");

    std::vector<Device> cameras;
    if (!streams.is_object())
        return cameras;
    std::vector<std::string> names;
    for (const auto &stream : streams.items())
        names.push_back(stream.key());
    // Plain byte order of the names, so upper case comes before lower case.
    std::ranges::sort(names);
    for (const std::string &name : names) {
        cameras.emplace_back(Camera{.id = name, .name = name, .online = true, .streamName = name,
                                    .streamURL = playlistURL(name), .authHeader = auth});
    }
    return cameras;
}

Device CameraBridgeConnector::send(const DeviceCommand &, const std::string &)
{
    throw DomilaError::unsupported("Camera");
}

} // namespace domila
