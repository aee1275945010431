/*
 * Runs a small HTTP service inside the test process and answers from state the test sets up. The
 * server passes a request to handle with m_mutex held; handle checks the signature, then the
 * queued answers, then the token, and only then picks a route. Public methods that touch this
 * state take the same mutex, while the private ones rely on it being held already. Connectors find
 * the fake through an environment variable, so it has to exist before they look up their base URL.
 */
#pragma once

#include "support/recordingserver.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace domila::test {

// A fixture file of tests/connectors/tuya/fixtures.
inline nlohmann::json tuyaFixture(const std::string &name)
{
    // Resolved against this header's own path as the compiler recorded it, so the source tree must
    // be there when the tests run. A missing or malformed file makes parse throw.
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "fixtures" / name);
    return nlohmann::json::parse(in);
}

// Tuya's OpenAPI as a fake on 127.0.0.1, reached through DOMILA_TUYA_API_URL while it lives. Like the
// service it recomputes every request's signature from what it received and refuses a wrong one; it
// hands out tokens, pages the device list, serves descriptions, and applies commands to the status
// of its devices, refusing codes or values the device's description does not have.
class TuyaFakeOpenApi {
public:
    using Json = nlohmann::json;
    static constexpr const char *accessId = "fake-access-id";
    static constexpr const char *accessSecret = "fake-access-secret";

    TuyaFakeOpenApi()
    {
        // The handler captures this, so the object must stay where it is; that is why copying is
        // deleted below. The mutex isn't recursive: nothing reached from handle may call a public
        // method that locks it.
        m_server.respond([this](const httplib::Request &request, httplib::Response &response) {
            std::lock_guard lock(m_mutex);
            handle(request, response);
        });
        // m_server is a member and already built here, so its address is known. The 1 replaces a
        // value set earlier.
        setenv("DOMILA_TUYA_API_URL", m_server.baseURL().c_str(), 1);
    }
    // Removes the variable and does not put back an earlier value, so two fakes alive at once
    // would compete for it.
    ~TuyaFakeOpenApi() { unsetenv("DOMILA_TUYA_API_URL"); }
    TuyaFakeOpenApi(const TuyaFakeOpenApi &) = delete;
    TuyaFakeOpenApi &operator=(const TuyaFakeOpenApi &) = delete;

    // Listed in the order added; an empty description has no data points.
    void addDevice(const Json &device, const Json &description = Json::object())
    {
        std::lock_guard lock(m_mutex);
        m_devices.push_back({device, description});
    }
    // Changes one member of a device's object, as re-pairing or the app would.
    void change(const std::string &id, const std::string &member, const Json &value)
    {
        std::lock_guard lock(m_mutex);
        // The id must belong to a device added before, because the pointer from find is used as it
        // comes.
        find(id)->object[member] = value;
    }
    void describe(const std::string &id, const Json &description)
    {
        std::lock_guard lock(m_mutex);
        // As for change, the device must have been added.
        find(id)->description = description;
    }
    // Answers served, in order, before the usual ones for method and path (query left out).
    void queue(const std::string &method, const std::string &path, int status, const std::string &body)
    {
        std::lock_guard lock(m_mutex);
        // The key looks like "GET /v1.0/token". handle looks it up with the decoded path, so an id
        // with a space is given here with the space, not with %20.
        m_queued[method + " " + path].push_back({status, body});
    }
    void acceptToken(const std::string &token)
    {
        std::lock_guard lock(m_mutex);
        // Lets a test use a token the fake did not issue. Nothing takes a token out of the set
        // again.
        m_tokens.insert(token);
    }
    // No value: token answers carry no expire_time.
    void setTokenLifetime(std::optional<int> seconds)
    {
        std::lock_guard lock(m_mutex);
        // Changes only what later token answers announce; the fake itself keeps accepting a token
        // after that time.
        m_tokenLifetime = seconds;
    }
    void setPageSize(size_t size)
    {
        std::lock_guard lock(m_mutex);
        // Caps the entries of one answer, whatever the request asks for; page still insists on
        // size=100.
        m_pageSize = size;
    }

    [[nodiscard]] std::string baseURL() const { return m_server.baseURL(); }
    [[nodiscard]] std::vector<RecordedRequest> requests() const { return m_server.requests(); }
    // Requests whose path starts with prefix (and, when given, whose method is method).
    [[nodiscard]] std::vector<RecordedRequest> requests(const std::string &prefix, const std::string &method = {}) const
    {
        std::vector<RecordedRequest> matching;
        for (const auto &request : m_server.requests()) {
            if (request.path.starts_with(prefix) && (method.empty() || request.method == method))
                matching.push_back(request);
        }
        return matching;
    }
    [[nodiscard]] size_t rejectedSignatures() const
    {
        std::lock_guard lock(m_mutex);
        return m_rejected;
    }
    [[nodiscard]] std::string lastIssuedToken() const
    {
        std::lock_guard lock(m_mutex);
        // Before the first token answer this reads "token-0", a token that was never issued, since
        // token counts up before it builds the name.
        return "token-" + std::to_string(m_issued);
    }

    static Json failure(int code, const std::string &message)
    {
        return {{"success", false}, {"code", code}, {"msg", message}, {"t", 1700000000000}, {"tid", "fake"}};
    }
    static Json success(const Json &result) { return {{"success", true}, {"result", result}, {"t", 1700000000000}, {"tid", "fake"}}; }

private:
    struct FakeDevice {
        Json object;
        Json description;
    };
    struct Queued {
        int status;
        std::string body;
    };

    // Writes two characters per byte, high half first: 0xAF becomes "af" or "AF" depending on
    // digits, which must hold the sixteen digits in order of value.
    static std::string hex(const unsigned char *bytes, size_t count, const char *digits)
    {
        std::string text;
        for (size_t i = 0; i < count; ++i)
            text += std::string{digits[bytes[i] >> 4], digits[bytes[i] & 15]};
        return text;
    }

    // The service decodes the path and the query and signs them with the query's pairs sorted by key,
    // whatever order they came in.
    static std::string signedTarget(const httplib::Request &request)
    {
        std::string query;
        // httplib keeps the parameters in a multimap ordered by key, so
        // size=100&last_row_key=row-6 comes out as last_row_key=row-6&size=100 without any sorting
        // here.
        for (const auto &[key, value] : request.params)
            query += (query.empty() ? "" : "&") + key + "=" + value;
        return query.empty() ? request.path : request.path + "?" + query;
    }

    // Rebuilds the signed text from the request as received and compares the result with its sign
    // header. A missing access_token reads as an empty string, so the same formula covers the
    // token request.
    static bool signatureValid(const httplib::Request &request)
    {
        const std::string t = request.get_header_value("t");
        // The time must be exactly 13 digits, but it isn't compared with the clock.
        if (request.get_header_value("client_id") != accessId || request.get_header_value("sign_method") != "HMAC-SHA256" ||
            t.size() != 13 || !std::ranges::all_of(t, [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        unsigned char digest[SHA256_DIGEST_LENGTH];
        SHA256(reinterpret_cast<const unsigned char *>(request.body.data()), request.body.size(), digest);
        // A token request signs the id, t and "GET", a newline, the hash of the empty body, two
        // newlines, then "/v1.0/token?grant_type=1". The body hash goes in as lower-case hex while
        // the signature is upper-case; the comparison below is exact, so the case matters on both.
        const std::string message = std::string(accessId) + request.get_header_value("access_token") + t + request.method +
                                    "\n" + hex(digest, sizeof digest, "0123456789abcdef") + "\n\n" +
                                    signedTarget(request);
        unsigned char mac[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        HMAC(EVP_sha256(), accessSecret, static_cast<int>(std::char_traits<char>::length(accessSecret)),
             reinterpret_cast<const unsigned char *>(message.data()), message.size(), mac, &length);
        return request.get_header_value("sign") == hex(mac, length, "0123456789ABCDEF");
    }

    // The pointer leads into m_devices and is good only until the vector grows. A device without
    // an id compares as null and is never found.
    FakeDevice *find(const std::string &id)
    {
        for (auto &device : m_devices) {
            if (device.object.value("id", Json()) == id)
                return &device;
        }
        return nullptr;
    }

    void handle(const httplib::Request &request, httplib::Response &response)
    {
        auto reply = [&](int status, const std::string &body) {
            response.status = status;
            response.set_content(body, "application/json");
        };
        // Comes first, so a wrongly signed request is counted and doesn't use up a queued answer.
        // The refusal still has HTTP status 200; the envelope carries the error.
        if (!signatureValid(request)) {
            ++m_rejected;
            return reply(200, failure(1004, "sign invalid").dump());
        }
        // Queued answers come before the token check and are served even to a request whose token
        // the fake doesn't know.
        if (auto &queued = m_queued[request.method + " " + request.path]; !queued.empty()) {
            // Copied, because pop_front destroys the element that front refers to.
            const Queued next = queued.front();
            queued.pop_front();
            return reply(next.status, next.body);
        }
        // Has to come before the token check: a client asking for its first token has none to
        // show.
        if (request.path == "/v1.0/token")
            return reply(200, token(request).dump());
        if (!m_tokens.contains(request.get_header_value("access_token")))
            return reply(200, failure(1010, "token invalid").dump());
        reply(200, route(request).dump());
    }

    Json token(const httplib::Request &request)
    {
        if (request.get_param_value("grant_type") != "1" || request.has_header("access_token"))
            return failure(1109, "param is illegal");
        const std::string issued = "token-" + std::to_string(++m_issued);
        m_tokens.insert(issued);
        Json result{{"access_token", issued}, {"refresh_token", "refresh-" + issued}, {"uid", "fake-uid"}};
        if (m_tokenLifetime)
            result["expire_time"] = *m_tokenLifetime;
        return success(result);
    }

    Json route(const httplib::Request &request)
    {
        const std::string &path = request.path;
        if (request.method == "GET" && path == "/v1.0/iot-01/associated-users/devices")
            return page(request);
        // Reading a device works only under the first prefix; specification and commands are
        // answered under both.
        for (const std::string prefix : {"/v1.0/devices/", "/v1.0/iot-03/devices/"}) {
            if (!path.starts_with(prefix))
                continue;
            // For "/v1.0/iot-03/devices/vdevo-lamp/commands" rest is "vdevo-lamp/commands" and the
            // id "vdevo-lamp". Without a slash, find gives npos and substr takes the whole rest.
            const std::string rest = path.substr(prefix.size());
            FakeDevice *device = find(rest.substr(0, rest.find('/')));
            if (!device)
                return failure(1106, "permission deny");
            if (request.method == "GET" && rest.find('/') == std::string::npos && prefix == "/v1.0/devices/")
                return success(device->object);
            if (request.method == "GET" && rest.ends_with("/specification"))
                return success(device->description);
            if (request.method == "POST" && rest.ends_with("/commands"))
                return commands(request, *device);
        }
        // Also reached for a known device when the method or the ending matches none of the cases
        // above.
        return failure(1108, "uri path invalid");
    }

    Json page(const httplib::Request &request) const
    {
        if (request.get_param_value("size") != "100")
            return failure(1109, "param is illegal");
        const std::string key = request.get_param_value("last_row_key");
        // Keys have the form "row-N", N being the index of the next device, so substr(4) leaves
        // the number. With pages of 6, "row-6" gives the entries 6 to 11 and the key "row-12".
        const size_t start = key.empty() ? 0 : std::stoul(key.substr(4));
        const size_t end = std::min(start + m_pageSize, m_devices.size());
        Json devices = Json::array();
        for (size_t i = start; i < end; ++i)
            devices.push_back(m_devices[i].object);
        return success({{"devices", devices}, {"has_more", end < m_devices.size()}, {"last_row_key", "row-" + std::to_string(end)}});
    }

    // Every command must name a function of the device and, for enumerations, one of its values.
    static bool accepted(const Json &command, const Json &description)
    {
        const Json functions = description.value("functions", Json::array());
        for (const auto &function : functions.is_array() ? functions : Json::array()) {
            if (!function.is_object() || function.value("code", Json()) != command.value("code", Json()))
                continue;
            // values is JSON written as text inside the JSON. Text that doesn't parse gives a
            // discarded value instead of an exception and then counts as having no range.
            const Json values = Json::parse(function.value("values", "{}"), nullptr, false);
            const Json range = values.is_object() ? values.value("range", Json()) : Json();
            // With the range ["cold","wet","wind"], "wet" passes and "hot" doesn't. Without a
            // range any value passes; min and max aren't looked at.
            return !range.is_array() || std::ranges::find(range, command.value("value", Json())) != range.end();
        }
        return false;
    }

    Json commands(const httplib::Request &request, FakeDevice &device)
    {
        const Json body = Json::parse(request.body, nullptr, false);
        if (request.get_header_value("Content-Type") != "application/json" || !body.is_object() ||
            !body.value("commands", Json()).is_array())
            return failure(1109, "param is illegal");
        // All commands are checked before the first is applied, so a refused one leaves the status
        // untouched.
        for (const auto &command : body["commands"]) {
            if (!command.is_object() || !accepted(command, device.description))
                return failure(2008, "command or value not support");
        }
        for (const auto &command : body["commands"]) {
            // A code the description has but the status lacks is accepted and changes nothing.
            for (auto &entry : device.object["status"]) {
                if (entry.is_object() && entry.value("code", Json()) == command["code"])
                    entry["value"] = command["value"];
            }
        }
        return success(true);
    }

    // Guards the members from m_devices to m_rejected; mutable so that const getters can lock it.
    mutable std::mutex m_mutex;
    std::vector<FakeDevice> m_devices;
    std::map<std::string, std::deque<Queued>> m_queued;
    std::set<std::string> m_tokens;
    std::optional<int> m_tokenLifetime = 7200;
    size_t m_pageSize = 100;
    int m_issued = 0;
    size_t m_rejected = 0;
    // Last, so that it stops before the state it serves goes away.
    RecordingServer m_server;
};

} // namespace domila::test
