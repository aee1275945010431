/*
 * Plays the SmartThings cloud for connector tests over a local HTTP server, with an account read
 * from a JSON fixture. Requests arrive in handle(), which passes them to the sign-in page, the
 * token endpoint or, once the bearer token is accepted, the device API. Commands that match the
 * effects table are written into the stored statuses, so a later status request shows their
 * result. The setters may change the account, paging, delays and failures while requests are being
 * served, so that state is guarded by m_mutex. The mutex is not recursive: a handler that locks it
 * must be called without it.
 */
#include "connectors/smartthings/fakesmartthings.h"

#include "core/net/basicauthorization.h"
#include "support/jsonanswer.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

namespace domila::test {

namespace {

using Json = nlohmann::json;

// The device API nests code and message under "error", whereas the OAuth endpoints below answer
// with a flat "error" string.
Json apiError(const std::string &code, const std::string &message)
{
    return {{"requestId", "0"}, {"error", {{"code", code}, {"message", message}}}};
}

// The account of tests/connectors/smartthings/fixtures: each device's description, as the device list
// gives it, with its status.
std::vector<std::pair<Json, Json>> account()
{
    // The fixture is found beside this source file through __FILE__, so the source tree must be in
    // place when the tests run. If the file can't be opened, the parser sees empty input and
    // throws.
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "fixtures" / "account.json");
    std::vector<std::pair<Json, Json>> devices;
    // at() throws when a device lacks either key, so an incomplete fixture stops the construction
    // of the fake instead of leaving a half-filled account.
    for (const auto &device : Json::parse(in))
        devices.emplace_back(device.at("description"), device.at("status"));
    return devices;
}

// What each command does to the status it changes: capability, command → attribute set to the first
// argument (or to a fixed value for commands without arguments).
struct Effect {
    const char *capability;
    const char *command;
    const char *attribute;
    std::optional<Json> value;
};

const std::vector<Effect> &effects()
{
    // Built once, on first use. A command without a row here, such as tvChannel's channelUp, is
    // still recorded and accepted by command() but leaves the status as it was.
    static const std::vector<Effect> table{
        {"switch", "on", "switch", Json("on")},
        {"switch", "off", "switch", Json("off")},
        {"switchLevel", "setLevel", "level", std::nullopt},
        {"audioVolume", "setVolume", "volume", std::nullopt},
        {"audioMute", "mute", "mute", Json("muted")},
        {"audioMute", "unmute", "mute", Json("unmuted")},
        {"samsungvd.mediaInputSource", "setInputSource", "inputSource", std::nullopt},
        {"mediaInputSource", "setInputSource", "inputSource", std::nullopt},
        {"airConditionerMode", "setAirConditionerMode", "airConditionerMode", std::nullopt},
        {"airConditionerFanMode", "setFanMode", "fanMode", std::nullopt},
        {"thermostatCoolingSetpoint", "setCoolingSetpoint", "coolingSetpoint", std::nullopt},
        {"fanOscillationMode", "setFanOscillationMode", "fanOscillationMode", std::nullopt},
    };
    return table;
}

// The description's id, or "" when it has none that is a string.
std::string idOf(const Json &description)
{
    // find() gives end() for a JSON value that is not an object, so a malformed description yields
    // "" instead of an exception.
    const auto id = description.find("deviceId");
    return id != description.end() && id->is_string() ? id->get<std::string>() : std::string();
}

// A missing parameter reads as "", so it fails the callers' comparisons just as a wrong value
// does. httplib puts the fields of a form-encoded body among the same parameters as those of the
// query.
std::string formValue(const httplib::Request &request, const char *name)
{
    return request.has_param(name) ? request.get_param_value(name) : std::string();
}

} // namespace

FakeSmartThings::FakeSmartThings(std::size_t workers)
    : m_server(workers)
{
    // The account and the personal token are in place before the handler is installed, so the
    // first request it handles finds them.
    setDevices(account());
    m_tokens.accept(personalToken);
    m_server.respond([this](const httplib::Request &request, httplib::Response &response) { handle(request, response); });
}

// One entry stands for one accepted POST and holds its whole "commands" array, so two commands
// sent together count once. An id that received nothing gives an empty vector.
std::vector<Json> FakeSmartThings::commandsSentTo(const std::string &deviceId) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_commands.find(deviceId);
    return found == m_commands.end() ? std::vector<Json>() : found->second;
}

// Recorded commands, delays, failures and answered marks survive the replacement, since they are
// kept by id apart from the devices.
void FakeSmartThings::setDevices(std::vector<std::pair<Json, Json>> devices)
{
    std::lock_guard lock(m_mutex);
    m_descriptions.clear();
    m_statuses.clear();
    for (auto &[description, status] : devices) {
        // The id must be read before the next line moves the description away. With duplicate ids
        // both descriptions stay in the list and the later status wins.
        m_statuses[idOf(description)] = std::move(status);
        m_descriptions.push_back(std::move(description));
    }
}

// An id outside the account gets a status too: it can then be queried and sent commands, though
// the device list doesn't show it.
void FakeSmartThings::setStatus(const std::string &deviceId, Json status)
{
    std::lock_guard lock(m_mutex);
    m_statuses[deviceId] = std::move(status);
}

// Throws std::out_of_range for an id that has no status.
Json FakeSmartThings::status(const std::string &deviceId) const
{
    std::lock_guard lock(m_mutex);
    return m_statuses.at(deviceId);
}

void FakeSmartThings::setPageSize(std::size_t size)
{
    std::lock_guard lock(m_mutex);
    m_pageSize = size;
}

// Matters on pages that have a successor; listPage() puts no link on the last page even when an
// address is set here.
void FakeSmartThings::setNextPage(const std::string &address)
{
    std::lock_guard lock(m_mutex);
    m_nextPage = address;
}

void FakeSmartThings::setLatency(std::chrono::milliseconds latency)
{
    std::lock_guard lock(m_mutex);
    m_latency = latency;
}

void FakeSmartThings::delayStatus(const std::string &deviceId, std::chrono::milliseconds delay)
{
    std::lock_guard lock(m_mutex);
    m_statusDelays[deviceId] = delay;
}

// Stays true once the status was served. Requests that ended in a failStatus() code or a 404 don't
// count.
bool FakeSmartThings::statusAnswered(const std::string &deviceId) const
{
    std::lock_guard lock(m_mutex);
    return m_answered.contains(deviceId);
}

void FakeSmartThings::failStatus(const std::string &deviceId, int httpStatus)
{
    std::lock_guard lock(m_mutex);
    m_failingStatuses[deviceId] = httpStatus;
}

// The delay comes by reference so that it is read under the lock and not by the caller. The sleep
// follows the unlock; otherwise one slow request would hold up the others and the setters.
void FakeSmartThings::waitOut(const std::chrono::milliseconds &delay) const
{
    std::unique_lock lock(m_mutex);
    const auto copy = delay;
    lock.unlock();
    std::this_thread::sleep_for(copy);
}

void FakeSmartThings::handle(const httplib::Request &request, httplib::Response &response)
{
    waitOut(m_latency);
    if (request.method == "GET" && request.path == "/oauth/authorize")
        return authorize(request, response);
    if (request.method == "POST" && request.path == "/oauth/token")
        return token(request, response);
    if (request.path.starts_with("/v1/"))
        return api(request, response);
    answer(response, 404, apiError("NotFoundError", "no such resource"));
}

void FakeSmartThings::authorize(const httplib::Request &request, httplib::Response &response)
{
    const std::string redirect = formValue(request, "redirect_uri");
    // The scope is compared as one string, so the same scopes in another order are refused as
    // well.
    if (formValue(request, "client_id") != clientId || formValue(request, "response_type") != "code"
        || formValue(request, "scope") != "r:devices:* x:devices:*" || redirect.empty())
        return answer(response, 400, {{"error", "invalid_request"}});
    const std::string code = m_tokens.code(redirect);
    response.status = 302;
    // The state is echoed so that the client can match the callback to the sign-in it started.
    response.set_header("Location", redirect + "?code=" + code + "&state=" + formValue(request, "state"));
}

void FakeSmartThings::token(const httplib::Request &request, httplib::Response &response)
{
    m_tokens.wait();
    if (request.get_header_value("Authorization") != basicAuthorization(clientId, clientSecret))
        return answer(response, 401, {{"error", "invalid_client"}, {"error_description", "Bad client credentials"}});
    // Testing the prefix lets a content type with a charset parameter pass. The client id is
    // required in the form as well as in the Basic header.
    if (!request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded") || formValue(request, "client_id") != clientId)
        return answer(response, 400, {{"error", "invalid_request"}});
    const std::string grant = formValue(request, "grant_type");
    // Each refresh token works once: the answer carries its successor.
    std::optional<Json> tokens;
    // An unknown grant type leaves tokens empty and so ends in invalid_grant, like a code or
    // refresh token that is turned down.
    if (grant == "authorization_code")
        tokens = m_tokens.redeem(formValue(request, "code"), formValue(request, "redirect_uri"), clientId);
    else if (grant == "refresh_token")
        tokens = m_tokens.renew(formValue(request, "refresh_token"), clientId);
    if (!tokens)
        return answer(response, 400, {{"error", "invalid_grant"}});
    answer(response, 200, *tokens);
}

void FakeSmartThings::api(const httplib::Request &request, httplib::Response &response)
{
    {
        // The block releases the mutex before the request is passed on, because listPage(),
        // deviceStatus() and command() lock it themselves and would deadlock.
        std::lock_guard lock(m_mutex);
        const std::string authorization = request.get_header_value("Authorization");
        // 7 is the length of "Bearer ". The prefix is tested first, so substr() can't start past
        // the end and throw.
        if (!authorization.starts_with("Bearer ") || !m_tokens.accepts(authorization.substr(7)))
            return answer(response, 401, apiError("UnauthorizedError", "unauthorized"));
    }
    if (request.method == "GET" && request.path == "/v1/devices")
        return listPage(request, response);
    // "/v1/devices/ac-1/status" gives "ac-1" and "/status"; without a suffix the second group
    // stays unmatched. An id can't contain a slash.
    static const std::regex devicePath("/v1/devices/([^/]+)(/status|/commands)?");
    std::smatch match;
    if (!std::regex_match(request.path, match, devicePath))
        return answer(response, 404, apiError("NotFoundError", "no such resource"));
    const std::string id = match[1];
    if (request.method == "GET" && match[2] == "/status")
        return deviceStatus(id, response);
    if (request.method == "POST" && match[2] == "/commands")
        return command(id, request.body, response);
    std::lock_guard lock(m_mutex);
    const auto found = std::ranges::find_if(m_descriptions, [&](const Json &description) { return idOf(description) == id; });
    // A known suffix with the wrong method, such as GET on "/commands", also ends here.
    if (request.method != "GET" || match[2].matched || found == m_descriptions.end())
        return answer(response, 404, apiError("NotFoundError", "Device not found"));
    answer(response, 200, *found);
}

void FakeSmartThings::listPage(const httplib::Request &request, httplib::Response &response)
{
    std::lock_guard lock(m_mutex);
    const std::size_t page = request.has_param("page") ? std::stoul(request.get_param_value("page")) : 0;
    Json items = Json::array();
    // Pages count from 0. With seven devices and a page size of 5, page 0 lists indexes 0 to 4 and
    // links to page 1, which lists 5 and 6 and has no link. A page past the end is empty.
    for (std::size_t index = page * m_pageSize; index < std::min(m_descriptions.size(), (page + 1) * m_pageSize); ++index)
        items.push_back(m_descriptions[index]);
    // Health is listed only when asked for.
    if (request.get_param_value("includeHealth") != "true") {
        for (Json &item : items) {
            // Erasing by key throws on a JSON value that is not an object, and setDevices()
            // accepts such descriptions.
            if (item.is_object())
                item.erase("healthState");
        }
    }
    Json links = Json::object();
    if ((page + 1) * m_pageSize < m_descriptions.size())
        links["next"] = {{"href", m_nextPage.value_or(apiURL() + "/devices?page=" + std::to_string(page + 1))}};
    answer(response, 200, {{"items", items}, {"_links", links}});
}

void FakeSmartThings::deviceStatus(const std::string &deviceId, httplib::Response &response)
{
    std::chrono::milliseconds delay{0};
    {
        std::lock_guard lock(m_mutex);
        // A failure set for the device takes precedence over its delay and is answered without
        // that wait.
        if (const auto failing = m_failingStatuses.find(deviceId); failing != m_failingStatuses.end())
            return answer(response, failing->second, apiError("InternalError", "Status unavailable"));
        if (const auto delayed = m_statusDelays.find(deviceId); delayed != m_statusDelays.end())
            delay = delayed->second;
    }
    std::this_thread::sleep_for(delay);
    // The lock is taken anew after the sleep, so the status served is the one current when the
    // delay ends, including changes made meanwhile.
    std::lock_guard lock(m_mutex);
    const auto found = m_statuses.find(deviceId);
    if (found == m_statuses.end())
        return answer(response, 404, apiError("NotFoundError", "Device not found"));
    m_answered.insert(deviceId);
    answer(response, 200, found->second);
}

void FakeSmartThings::command(const std::string &deviceId, const std::string &body, httplib::Response &response)
{
    std::lock_guard lock(m_mutex);
    // With exceptions turned off, a malformed body parses to a discarded value, which is_object()
    // rejects below.
    const Json sent = Json::parse(body, nullptr, false);
    if (!m_statuses.contains(deviceId) || !sent.is_object() || !sent.contains("commands") || !sent["commands"].is_array())
        return answer(response, 422, apiError("ConstraintViolationError", "The request is malformed."));
    // The array is recorded as sent, before its effects are applied and whether or not a command
    // has one.
    m_commands[deviceId].push_back(sent["commands"]);
    Json results = Json::array();
    for (const Json &command : sent["commands"]) {
        for (const Effect &effect : effects()) {
            if (command.value("capability", "") == effect.capability && command.value("command", "") == effect.command) {
                const Json arguments = command.value("arguments", Json::array());
                // "setLevel" with [30] sets switchLevel.level.value to 30, and "mute" sets
                // audioMute.mute.value to "muted". A command that needs an argument but has none
                // stores null. Missing levels of the path are created on the way.
                m_statuses[deviceId]["components"]["main"][effect.capability][effect.attribute]["value"] =
                    effect.value.value_or(arguments.empty() ? Json() : arguments[0]);
            }
        }
        results.push_back({{"id", std::to_string(results.size())}, {"status", "ACCEPTED"}});
    }
    answer(response, 200, {{"results", results}});
}

} // namespace domila::test
