/*
 * Answers Home Assistant's sign-in and REST requests from a list of states held in memory.
 * Requests are routed by path: the authorize step issues a code, the token step trades it for
 * tokens, and the API accepts those tokens or ones the test has registered. Tests change the
 * states or switch on failures while requests are being served, so these fields are accessed under
 * one mutex, and the token endpoint object is shared by all three steps.
 */
#include "connectors/homeassistant/fakehomeassistant.h"

#include "support/jsonanswer.h"

#include <algorithm>

namespace domila::test {

using nlohmann::json;

namespace {

// Home Assistant's rule: the redirect must be on the client id's own scheme, host and port.
bool sameOrigin(const std::string &clientId, const std::string &redirectURI)
{
    const auto origin = [](const std::string &address) {
        const auto scheme = address.find("://");
        return scheme == std::string::npos ? std::string() : address.substr(0, address.find('/', scheme + 3));
    };
    // Two addresses without a scheme would both have an empty origin and compare equal, so an
    // empty one is refused first.
    return !origin(clientId).empty() && origin(clientId) == origin(redirectURI);
}

} // namespace

FakeHomeAssistant::FakeHomeAssistant()
{
    m_server.respond([this](const httplib::Request &request, httplib::Response &response) { handle(request, response); });
}

void FakeHomeAssistant::setStates(json states)
{
    std::lock_guard lock(m_mutex);
    m_states = std::move(states);
}

void FakeHomeAssistant::failApi(int status, json body)
{
    std::lock_guard lock(m_mutex);
    // The failure stays in force for the life of the fake, and a later call replaces it.
    m_apiFailure = {status, std::move(body)};
}

void FakeHomeAssistant::refuseAuthorization(const std::string &error)
{
    std::lock_guard lock(m_mutex);
    m_refusal = error;
}

void FakeHomeAssistant::putState(const json &state)
{
    std::lock_guard lock(m_mutex);
    // A known entity is replaced where it stands, so the order of the list does not change; an
    // unknown one goes to the end.
    for (auto &kept : m_states) {
        if (kept["entity_id"] == state["entity_id"]) {
            kept = state;
            return;
        }
    }
    m_states.push_back(state);
}

void FakeHomeAssistant::removeState(const std::string &entityId)
{
    std::lock_guard lock(m_mutex);
    m_states.erase(std::remove_if(m_states.begin(), m_states.end(), [&](const json &kept) { return kept["entity_id"] == entityId; }),
                   m_states.end());
}

json FakeHomeAssistant::states() const
{
    // The caller gets a copy and can go through it without holding the lock.
    std::lock_guard lock(m_mutex);
    return m_states;
}

void FakeHomeAssistant::handle(const httplib::Request &request, httplib::Response &response)
{
    if (request.path == "/auth/authorize")
        authorize(request, response);
    else if (request.path == "/auth/token")
        token(request, response);
    else if (request.path.starts_with("/api/"))
        api(request, response);
    else
        answer(response, 404, {{"message", "Not found"}});
}

void FakeHomeAssistant::authorize(const httplib::Request &request, httplib::Response &response)
{
    const std::string clientId = request.get_param_value("client_id");
    const std::string redirectURI = request.get_param_value("redirect_uri");
    // A request that fails these checks gets a plain 400 and no redirect, so neither a code nor an
    // error is sent to an address of a foreign origin.
    if (request.get_param_value("response_type") != "code" || !sameOrigin(clientId, redirectURI)) {
        answer(response, 400, {{"message", "Invalid redirect URI"}});
        return;
    }
    std::lock_guard lock(m_mutex);
    // A code is only issued when no refusal is set. The client's state value is returned in both
    // cases, so that it can match the answer to its request.
    const std::string query = m_refusal.empty() ? "code=" + m_tokens.code(clientId) : "error=" + m_refusal;
    response.status = 302;
    response.set_header("Location", redirectURI + "?" + query + "&state=" + request.get_param_value("state"));
}

void FakeHomeAssistant::token(const httplib::Request &request, httplib::Response &response)
{
    // The delay is served without holding m_mutex, so API requests are still answered while a
    // token request waits.
    m_tokens.wait();
    const std::string grant = request.get_param_value("grant_type");
    const std::string clientId = request.get_param_value("client_id");
    if (grant == "authorization_code") {
        // The client id is passed for both remaining arguments, because authorize() issued the
        // code for nothing but that id.
        if (const auto tokens = m_tokens.redeem(request.get_param_value("code"), clientId, clientId))
            answer(response, 200, *tokens);
        else
            answer(response, 400, {{"error", "invalid_request"}, {"error_description", "Invalid code"}});
    } else if (grant == "refresh_token") {
        if (const auto tokens = m_tokens.renew(request.get_param_value("refresh_token"), clientId))
            answer(response, 200, *tokens);
        else
            answer(response, 400, {{"error", "invalid_grant"}});
    } else {
        answer(response, 400, {{"error", "unsupported_grant_type"}});
    }
}

void FakeHomeAssistant::api(const httplib::Request &request, httplib::Response &response)
{
    std::lock_guard lock(m_mutex);
    // A set failure comes before the token check, so even a request with a wrong token gets it
    // instead of a 401.
    if (m_apiFailure) {
        answer(response, m_apiFailure->first, m_apiFailure->second);
        return;
    }
    const std::string authorization = request.get_header_value("Authorization");
    // 7 is the length of "Bearer ". A missing header or another scheme leaves an empty token for
    // the check below.
    const std::string token = authorization.starts_with("Bearer ") ? authorization.substr(7) : std::string();
    if (!m_tokens.accepts(token)) {
        answer(response, 401, {{"message", "Unauthorized"}});
        return;
    }
    // A service call is accepted with an empty list and changes no state. A test that expects an
    // effect has to put the new state itself.
    if (request.method == "POST" && request.path.starts_with("/api/services/")) {
        answer(response, 200, json::array());
    } else if (request.method == "GET" && request.path == "/api/states") {
        answer(response, 200, m_states);
    } else if (request.method == "GET" && request.path.starts_with("/api/states/")) {
        const std::string entityId = request.path.substr(std::string("/api/states/").size());
        for (const auto &state : m_states) {
            // setStates() takes any JSON, and value() throws on something that is not an object,
            // so such entries are skipped first.
            if (state.is_object() && state.value("entity_id", "") == entityId) {
                answer(response, 200, state);
                return;
            }
        }
        answer(response, 404, {{"message", "Entity not found."}});
    } else {
        answer(response, 404, {{"message", "Not found"}});
    }
}

} // namespace domila::test
