#include "core/connectors/tuya/tuyaclient.h"

#include "core/model/domilaerror.h"
#include "core/model/jsonlenient.h"
#include "core/model/utf8.h"
#include "core/net/ratelimit.h"
#include "core/net/httpsession.h"
#include "core/net/urlcoding.h"

#include <chrono>

namespace domila {

namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

// The service's answers for a token it no longer accepts.
constexpr std::int64_t tokenInvalid = 1010;
constexpr std::int64_t tokenExpired = 1011;
constexpr double defaultTokenLifetime = 3600;

std::chrono::system_clock::duration sinceEpoch()
{
    return std::chrono::system_clock::now().time_since_epoch();
}

double secondsNow()
{
    return std::chrono::duration<double>(sinceEpoch()).count();
}

std::string millisecondsNow()
{
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch()).count());
}

} // namespace

// accessId is copied into the signer, not moved, because m_tokens is initialized after it from the
// same string.
TuyaClient::TuyaClient(std::string accessId, std::string accessSecret, std::string baseURL)
    : m_signer(accessId, std::move(accessSecret))
    , m_baseURL(std::move(baseURL))
    , m_tokens(accessId)
{
}

TuyaEnvelope TuyaClient::exchange(const std::string &method, const std::string &path, const TuyaSigner::Query &query,
                                  const std::optional<Json> &body, const std::optional<std::string> &token) const
{
    const std::string target = TuyaSigner::requestPath(percentDecoded(path), query);
    const std::optional<std::string> bytes = body ? std::optional(body->dump()) : std::nullopt;
    const std::string t = millisecondsNow();
    HttpSession::Request request{
        .method = method, .url = m_baseURL + TuyaSigner::sentTarget(path, query), .body = bytes, .timeout = 15s};
    request.headers = {{"client_id", m_signer.accessId()},
                       {"sign", m_signer.sign(method, target, bytes.value_or(""), token.value_or(""), t)},
                       {"t", t},
                       {"sign_method", "HMAC-SHA256"}};
    if (token)
        request.headers.emplace_back("access_token", *token);
    if (bytes)
        request.headers.emplace_back("Content-Type", "application/json");

    const HttpSession::Response response = HttpSession::shared()->perform(request);
    checkTransfer(response, "Tuya");
    const auto head = response.body.substr(0, 200);
    checkRateLimit(response, "Tuya", isValidUtf8(head) ? head : std::string());
    return TuyaEnvelope::parse(response.body);
}

Json TuyaClient::result(const TuyaEnvelope &envelope)
{
    if (envelope.success)
        return envelope.result;
    // The failed call still throws and is not repeated here; forgetting the token only helps the
    // call after it.
    if (envelope.code == tokenInvalid || envelope.code == tokenExpired)
        m_tokens.forget();
    throw DomilaError::message(envelope.failureText());
}

Json TuyaClient::request(const std::string &method, const std::string &path, const TuyaSigner::Query &query,
                         const std::optional<Json> &body, const std::optional<std::string> &token)
{
    return result(exchange(method, path, query, body, token));
}

std::string TuyaClient::accessToken()
{
    const double now = secondsNow();
    if (auto cached = m_tokens.usableToken(now))
        return *cached;
    const Json answer = request("GET", "/v1.0/token", {{"grant_type", "1"}});
    const auto token = lenient::text(answer, "access_token");
    if (!token)
        throw DomilaError::message("Tuya did not return an access token.");
    const double seconds = lenient::number(answer, "expire_time").value_or(defaultTokenLifetime);
    m_tokens.store({*token, now + seconds});
    return *token;
}

} // namespace domila
