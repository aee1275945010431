#include "core/net/httpclient.h"

#include "core/model/domilaerror.h"
#include "core/model/jsonlenient.h"
#include "core/model/jsontext.h"
#include "core/model/utf8.h"
#include "core/net/ratelimit.h"
#include "core/net/urlcoding.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace domila {

namespace {

using Json = nlohmann::json;

// Everything but unreserved characters, sub-delimiters, ':', '@' and '/' is encoded, '?', '#' and '%'
// among them: text in a path can never start a query or fragment, or smuggle in an escape.
constexpr std::string_view pathKept = "-._~!$&'()*+,;=:@/";

// The path goes after the base path with exactly one '/' between them, before any query of the base.
std::string joinedURL(const std::string &baseURL, std::string_view path)
{
    if (path.empty())
        return baseURL;
    const size_t scheme = baseURL.find("://");
    const size_t pathStart = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t pathEnd = std::min(baseURL.find_first_of("?#", pathStart), baseURL.size());
    std::string_view base(baseURL.data(), pathEnd);
    while (base.size() > pathStart && base.ends_with('/'))
        base.remove_suffix(1);
    while (path.starts_with('/'))
        path.remove_prefix(1);
    return std::string(base) + "/" + percentEncoded(path, pathKept) + baseURL.substr(pathEnd);
}

bool isContentType(std::string_view name)
{
    return std::ranges::equal(name, std::string_view("content-type"), [](unsigned char a, unsigned char b) {
        return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
    });
}

std::vector<std::pair<std::string, std::string>> requestHeaders(const std::map<std::string, std::string> &extra)
{
    std::vector<std::pair<std::string, std::string>> all;
    if (std::ranges::none_of(extra, [](const auto &entry) { return isContentType(entry.first); }))
        all.emplace_back("Content-Type", "application/json");
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
}

// Only an object or an array counts as an answer; anything else is as good as no answer.
std::optional<Json> jsonDocument(const std::string &body)
{
    Json document = parseJson(body);
    if (document.is_object() || document.is_array())
        return document;
    return std::nullopt;
}

// What the service said went wrong: its own message where it gives one, else the start of its answer.
std::string failureDetail(const std::optional<Json> &document, const std::string &body)
{
    if (document) {
        if (auto message = lenient::text(*document, {"error", "message"}))
            return std::move(*message);
        if (auto message = lenient::text(*document, "message"))
            return std::move(*message);
    }
    std::string head = body.substr(0, 200);
    return isValidUtf8(head) ? head : std::string();
}

} // namespace

Json HttpClient::request(const std::string &method, const std::string &path,
                         const std::optional<std::string> &body) const
{
    const HttpSession::Response response = session->perform({.method = method,
                                                             .url = joinedURL(baseURL, path),
                                                             .headers = requestHeaders(headers),
                                                             .body = body,
                                                             .timeout = timeout,
                                                             .cancelled = cancelled.get()});
    checkTransfer(response, serviceName);

    std::optional<Json> document = jsonDocument(response.body);
    if (response.status >= 200 && response.status <= 299)
        return document ? std::move(*document) : Json::object();
    // A refused token needs the user to sign in again, whatever the body says; it is not shown.
    if (response.status == 401 || response.status == 403)
        throw DomilaError::message(serviceName + ": invalid or expired token.");
    checkRateLimit(response, serviceName, failureDetail(document, response.body));
    throw DomilaError::message(serviceName + " responded " + std::to_string(response.status) + ". "
                               + failureDetail(document, response.body));
}

} // namespace domila
