/*
 * Plays a Hue bridge over HTTPS: pairing, the clip/v2 resources and the event stream. Requests
 * enter through handle(), which passes them on by method and path, while a test sets up lights and
 * other resources from its own thread; one mutex guards what both sides use. A change to a light,
 * by the test or by a client's PUT, is stored first and then published as a message appended to
 * m_events. Open streams wait on m_eventArrived and send on what was added since they began.
 * publish() takes the mutex itself, so callers must have released it.
 */
#include "connectors/hue/fakehuebridge.h"

#include "support/jsonanswer.h"

#include <algorithm>
#include <memory>

namespace domila::test {

using Json = nlohmann::json;

namespace {

constexpr const char *lightPath = "/clip/v2/resource/light";

// The clip/v2 envelope: "errors" and "data" side by side.
void answerData(httplib::Response &response, const Json &data)
{
    answer(response, 200, {{"errors", Json::array()}, {"data", data}});
}

void answerError(httplib::Response &response, int status, const std::string &description)
{
    // The extra pair of braces makes "errors" an array with one object in it instead of the object
    // itself.
    answer(response, status, {{"errors", {{{"description", description}}}}, {"data", Json::array()}});
}

// Anything without a text id yields an empty string, so entries a test left incomplete can be
// compared without an exception.
std::string idOf(const Json &light)
{
    return light.is_object() && light.contains("id") && light["id"].is_string() ? light["id"].get<std::string>() : "";
}

// Takes over only the switch and the brightness. A change of {"dimming": {"brightness": 40}} sets
// that one value and leaves other members of the light's "dimming" as they were.
void update(Json &light, const Json &change)
{
    if (change.contains("on"))
        light["on"] = change["on"];
    if (change.contains("dimming"))
        light["dimming"]["brightness"] = change["dimming"]["brightness"];
}

} // namespace

FakeHueBridge::FakeHueBridge(const TestCertificates &certificates)
    : m_server(certificates.serverCertificateFile(), certificates.serverKeyFile())
{
    m_server.respond([this](const httplib::Request &request, httplib::Response &response) { handle(request, response); });
}

// Waiting streams are told to end before the members are destroyed; otherwise their providers
// would go on asking for more events while the server shuts down. The flag is set under the mutex
// so that a stream about to wait cannot miss it.
FakeHueBridge::~FakeHueBridge()
{
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_eventArrived.notify_all();
}

void FakeHueBridge::pressLinkButton()
{
    std::lock_guard lock(m_mutex);
    m_pressed = true;
}

void FakeHueBridge::setLights(Json lights)
{
    std::lock_guard lock(m_mutex);
    m_lights = std::move(lights);
}

void FakeHueBridge::setConnectivity(Json entries)
{
    std::lock_guard lock(m_mutex);
    m_connectivity = std::move(entries);
}

void FakeHueBridge::setResources(const std::string &type, Json data)
{
    std::lock_guard lock(m_mutex);
    m_resources[type] = std::move(data);
}

void FakeHueBridge::removeClipV2()
{
    std::lock_guard lock(m_mutex);
    m_clipV2 = false;
}

// Returns a copy made under the lock, or null when no light has the id.
Json FakeHueBridge::light(const std::string &id) const
{
    std::lock_guard lock(m_mutex);
    for (const auto &light : m_lights) {
        if (idOf(light) == id)
            return light;
    }
    return nullptr;
}

// Replaces the light with the same id or appends a new one. Streams hear "update" in both cases.
void FakeHueBridge::changeLight(const Json &light)
{
    {
        // The block ends the lock before publish(), which locks the same mutex and would otherwise
        // block forever.
        std::lock_guard lock(m_mutex);
        const auto kept = std::find_if(m_lights.begin(), m_lights.end(), [&](const Json &old) { return idOf(old) == idOf(light); });
        if (kept != m_lights.end())
            *kept = light;
        else
            m_lights.push_back(light);
    }
    publish("update", Json::array({light}));
}

void FakeHueBridge::removeLight(const std::string &id)
{
    {
        std::lock_guard lock(m_mutex);
        m_lights.erase(std::remove_if(m_lights.begin(), m_lights.end(), [&](const Json &old) { return idOf(old) == id; }), m_lights.end());
    }
    // Sent even if no light had the id, so a test can announce the removal of an unknown one.
    publish("delete", Json::array({{{"id", id}, {"type", "light"}}}));
}

void FakeHueBridge::endStreams()
{
    {
        std::lock_guard lock(m_mutex);
        // A stream remembers the epoch it was opened in and ends once the number differs. Streams
        // opened afterwards carry the new number and stay open.
        ++m_streamEpoch;
    }
    m_eventArrived.notify_all();
}

void FakeHueBridge::publish(const std::string &type, Json data)
{
    {
        std::lock_guard lock(m_mutex);
        const Json events = Json::array({{{"creationtime", "2026-12-14T10:00:00Z"}, {"id", std::to_string(m_events.size() + 1)},
                                          {"type", type}, {"data", std::move(data)}}});
        // One server-sent message, closed by the blank line: the first starts with "id: 1:0".
        // Messages are never removed, because streams keep their place as an index into this list.
        m_events.push_back("id: " + std::to_string(m_events.size() + 1) + ":0\ndata: " + events.dump() + "\n\n");
    }
    m_eventArrived.notify_all();
}

void FakeHueBridge::eventStream(const httplib::Request &request, httplib::Response &response)
{
    if (request.get_header_value("hue-application-key") != appKey)
        return answerError(response, 403, "unauthorized user");
    // Epoch and event count are read under one lock, so no event can slip in between them.
    std::unique_lock held(m_mutex);
    const int epoch = m_streamEpoch;
    // Starts at the current end, so a new stream gets later events only. The position is shared
    // because the provider runs again and again after this function has returned.
    auto next = std::make_shared<std::size_t>(m_events.size());
    auto greeted = std::make_shared<bool>(false);
    response.set_chunked_content_provider("text/event-stream", [this, epoch, next, greeted](std::size_t, httplib::DataSink &sink) {
        if (!*greeted) {
            *greeted = true;
            // A comment line in the event stream format, which clients skip. It sends the first
            // bytes at once, before there is any event.
            const std::string hello = ": hi\n\n";
            return sink.write(hello.data(), hello.size());
        }
        std::unique_lock lock(m_mutex);
        // Waits at most 100 milliseconds, so a client that has gone is noticed even when no event
        // comes. Returning true without writing just leads to another call.
        m_eventArrived.wait_for(lock, std::chrono::milliseconds(100),
                                [&] { return m_closing || m_streamEpoch != epoch || *next < m_events.size(); });
        // Returning false ends the stream without the closing chunk of a finished answer.
        if (m_closing || m_streamEpoch != epoch || !sink.is_writable())
            return false;
        while (*next < m_events.size()) {
            const std::string &message = m_events[(*next)++];
            if (!sink.write(message.data(), message.size()))
                return false;
        }
        return true;
    });
}

std::string FakeHueBridge::connectTo(const std::string &host) const
{
    const std::string base = m_server.baseURL();
    return host + ":443:127.0.0.1:" + base.substr(base.rfind(':') + 1);
}

// Pairing and /api/config are answered without an application key, since a client has none before
// it pairs.
void FakeHueBridge::handle(const httplib::Request &request, httplib::Response &response)
{
    if (request.method == "POST" && request.path == "/api")
        pair(response);
    else if (request.method == "GET" && request.path == "/eventstream/clip/v2")
        eventStream(request, response);
    else if (request.method == "GET" && request.path == "/api/config")
        answer(response, 200, {{"name", "Fake Hue Bridge"}, {"bridgeid", "001788FFFE00FA4E"}});
    else
        resource(request, response);
}

// Both outcomes come with status 200 as an array of one object, so a client has to look for
// "success" or "error" in the body.
void FakeHueBridge::pair(httplib::Response &response) const
{
    std::lock_guard lock(m_mutex);
    if (m_pressed)
        answer(response, 200, {{{"success", {{"username", appKey}, {"clientkey", "00112233445566778899AABBCCDDEEFF"}}}}});
    else
        answer(response, 200, {{{"error", {{"type", 101}, {"address", ""}, {"description", "link button not pressed"}}}}});
}

void FakeHueBridge::resource(const httplib::Request &request, httplib::Response &response)
{
    // A lock that can be released early, which the PUT of a light needs before it publishes.
    std::unique_lock lock(m_mutex);
    // Tested before the key, so a bridge without clip/v2 answers 404 and not 403, whatever key is
    // sent.
    if (!m_clipV2 || !request.path.starts_with("/clip/v2/"))
        return answerError(response, 404, "Not Found");
    if (request.get_header_value("hue-application-key") != appKey)
        return answerError(response, 403, "unauthorized user");
    if (request.method == "GET" && request.path == lightPath)
        return answerData(response, m_lights);
    if (request.method == "GET" && request.path == "/clip/v2/resource/zigbee_connectivity")
        return answerData(response, m_connectivity);
    for (const auto &[type, data] : m_resources) {
        const std::string path = "/clip/v2/resource/" + type;
        if (request.method == "GET" && request.path == path)
            return answerData(response, data);
        for (const auto &item : data) {
            if (request.path != path + "/" + idOf(item))
                continue;
            // A PUT (a scene's recall) changes nothing the fake keeps; it is recorded like every request.
            return answerData(response, request.method == "PUT" ? Json::array({{{"rid", item["id"]}, {"rtype", type}}}) : Json::array({item}));
        }
    }
    // What follows the prefix must be the whole id: "/clip/v2/resource/light/abc" matches only the
    // light "abc".
    const std::string prefix = std::string(lightPath) + "/";
    for (auto &light : m_lights) {
        if (!request.path.starts_with(prefix) || idOf(light) != request.path.substr(prefix.size()))
            continue;
        if (request.method == "PUT") {
            update(light, Json::parse(request.body));
            answerData(response, {{{"rid", light["id"]}, {"rtype", "light"}}});
            // Copied while the lock is held, because the reference points into m_lights, which
            // another thread may change once it is released. For the same reason the loop must not
            // go on afterwards.
            const Json changed = light;
            // The bridge tells its event streams of every change, its own clients' too.
            lock.unlock();
            publish("update", Json::array({changed}));
            return;
        }
        return answerData(response, Json::array({light}));
    }
    answerError(response, 404, "Not Found");
}

} // namespace domila::test
