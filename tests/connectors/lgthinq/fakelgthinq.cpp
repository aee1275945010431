/*
 * Answers LG ThinQ requests from state that the tests set, and keeps that state up to date as
 * commands arrive. A request passes the token check, then the other headers, then the path and
 * method, and the first failure decides the answer. The setters and handle() share one mutex,
 * while the request log belongs to the recording server.
 */
#include "connectors/lgthinq/fakelgthinq.h"

#include "support/jsonanswer.h"

#include <regex>

namespace domila::test {

namespace {

using Json = nlohmann::json;

Json error(const std::string &code, const std::string &message)
{
    return {{"error", {{"code", code}, {"message", message}}}};
}

} // namespace

FakeLGThinQ::FakeLGThinQ(const Headers &expected)
    : m_token(expected.token)
    , m_expected{{"x-country", expected.country},
                 {"x-client-id", expected.clientId},
                 {"x-api-key", expected.apiKey},
                 {"x-service-phase", "OP"}}
{
    m_server.respond([this](const httplib::Request &request, httplib::Response &response) { handle(request, response); });
}

// Includes refused requests too, because the server records a POST whatever handle() answers. It
// touches no guarded member, so it takes no lock.
std::vector<std::string> FakeLGThinQ::controlBodies() const
{
    std::vector<std::string> bodies;
    for (const auto &request : requests()) {
        if (request.method == "POST")
            bodies.push_back(request.body);
    }
    return bodies;
}

void FakeLGThinQ::expect(const std::string &header, const std::string &value)
{
    std::lock_guard lock(m_mutex);
    m_expected[header] = value;
}

void FakeLGThinQ::listDevices(Json answer)
{
    std::lock_guard lock(m_mutex);
    m_devices = std::move(answer);
}

void FakeLGThinQ::setState(const std::string &id, Json answer)
{
    std::lock_guard lock(m_mutex);
    m_states[id] = std::move(answer);
}

void FakeLGThinQ::failControl(std::size_t index)
{
    std::lock_guard lock(m_mutex);
    m_failingControl = index;
}

// Returns the first mismatch in the map's alphabetical order, so x-api-key is named before
// x-country when both are wrong. The caller must already hold the mutex.
std::optional<std::string> FakeLGThinQ::wrongHeader(const httplib::Request &request) const
{
    for (const auto &[name, value] : m_expected) {
        if (request.get_header_value(name) != value)
            return name;
    }
    static const std::regex messageId("[A-Za-z0-9_-]{22}");
    if (!std::regex_match(request.get_header_value("x-message-id"), messageId))
        return "x-message-id";
    return std::nullopt;
}

void FakeLGThinQ::handle(const httplib::Request &request, httplib::Response &response)
{
    std::lock_guard lock(m_mutex);
    if (request.get_header_value("Authorization") != "Bearer " + m_token)
        return answer(response, 401, error("1218", "Invalid token"));
    if (const auto header = wrongHeader(request))
        return answer(response, 400, error("1101", "wrong header " + *header));
    if (request.method == "GET" && request.path == "/devices")
        return answer(response, 200, m_devices);

    static const std::regex devicePath("/devices/([^/]+)/(state|control)");
    std::smatch match;
    // The id must have a state before operator[] is used below, which would otherwise insert an
    // empty one for an unknown device.
    if (!std::regex_match(request.path, match, devicePath) || !m_states.contains(match[1]))
        return answer(response, 404, error("1222", "Not connected device"));
    Json &state = m_states[match[1]];
    if (request.method == "GET" && match[2] == "state")
        return answer(response, 200, state);
    if (request.method != "POST" || match[2] != "control")
        return answer(response, 405, error("1000", "Method not allowed"));
    // The counter also advances on the refused request, and an unset index equals no count. With
    // failControl(1) the first POST compares 0 and passes; the second compares 1 and is refused
    // before its body is merged.
    if (m_controls++ == m_failingControl)
        return answer(response, 400, error("2201", "Command not supported in current mode"));
    (state.contains("response") ? state["response"] : state).merge_patch(Json::parse(request.body));
    // The merge keeps sibling values: a new targetTemperature leaves currentTemperature alone. The
    // reply carries no state, so a client sees the effect only by reading the state again.
    answer(response, 200, {{"messageId", request.get_header_value("x-message-id")}, {"response", Json::object()}});
}

} // namespace domila::test
