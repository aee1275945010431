/*
 * Turns one bridge's JSON resources into lights, sensors and scenes, and sends commands back as
 * PUT requests. A listing reads its resources through one HTTP client, has HueLight, HueSensors
 * and HueHome translate them, and joins the results. The client's session is tied to the host and
 * a public key, so the key must be settled before the client is built: pairing and the first
 * listing of a local bridge take the key it presents, later calls the recorded one. Hosts are
 * checked before the first request to them.
 */
#include "core/connectors/hue/hueconnector.h"

#include "core/connections/connectionstore.h"
#include "core/connectors/hue/huehome.h"
#include "core/connectors/hue/huelight.h"
#include "core/connectors/hue/huesensors.h"
#include "core/connectors/hue/huesession.h"
#include "core/connectors/hue/huewatch.h"
#include "core/connectors/hue/naturalorder.h"
#include "core/model/domilaerror.h"
#include "core/model/jsonlenient.h"
#include "core/net/urlcoding.h"

#include <algorithm>
#include <future>

namespace domila {

using Json = nlohmann::json;

namespace {

// Being [[noreturn]], it lets applicationKey end in a call without returning a string, and
// guarantees that the error pointer there is not null once the check after it has passed.
[[noreturn]] void pairingFailed(const std::string &detail)
{
    throw DomilaError::message(std::string(HueSession::serviceName) + ": " + detail);
}

// The bridge answers pairing with an array whose first object holds "success" or "error".
std::string applicationKey(const Json &answer)
{
    // all_of also holds for an empty array, so emptiness is tested apart before front(), which is
    // undefined there. An answer of another form becomes an empty object, which has neither member
    // and so ends as "pairing failed."
    const bool objects = answer.is_array() && std::ranges::all_of(answer, [](const Json &item) { return item.is_object(); });
    const Json first = objects && !answer.empty() ? answer.front() : Json::object();
    if (auto username = lenient::text(first, {"success", "username"}))
        return std::move(*username);
    const Json *error = lenient::object(first, "error");
    if (!error)
        pairingFailed("pairing failed.");
    // This error gets an instruction the user can follow, without the service name in front; other
    // errors pass on the bridge's own description.
    if (lenient::integer(lenient::member(*error, "type")) == 101)
        throw DomilaError::message("Press the round button on the Hue bridge, then try again.");
    pairingFailed(lenient::text(*error, "description").value_or("pairing failed."));
}

} // namespace

// Nothing is checked or requested here: a missing host or secret becomes empty text, and devices()
// and send() check the host before using it. A missing pin stays nullopt, since devices()
// recognises the first use by it.
HueConnector::HueConnector(const ConnectionConfig &connection)
    : m_connection(connection)
    , m_connectionId(connection.id)
    , m_host(connection.setting("host").value_or(""))
    , m_appKey(connection.secret.value_or(""))
    , m_pinnedKey(connection.setting(certificateSetting))
{
}

// The application key travels as a header with the requests of this client, and pinnedKey picks
// the shared session they go through. Callers pass empty text when they have no pin.
HttpClient HueConnector::http(const std::string &pinnedKey) const
{
    return {.baseURL = "https://" + m_host + "/clip/v2",
            .headers = {{"hue-application-key", m_appKey}},
            .serviceName = HueSession::serviceName,
            .session = HueSession::shared(m_host, pinnedKey)};
}

// The light and connectivity requests must succeed, as their errors leave the method. Rooms,
// zones, sensors and scenes are read through optionalData, so a refusal there only makes the
// listing shorter.
std::vector<Device> HueConnector::devices()
{
    HueSession::checkHost(m_host);
    // A local bridge paired before keys were recorded: the key it presents now serves this listing and
    // is recorded once the listing has worked.
    const bool firstUse = !m_pinnedKey && HueSession::isLocal(m_host);
    // A recorded pin is used as it stands, for a local bridge too. Empty text remains only for a
    // host that is not local and has no pin.
    const std::string key = firstUse ? HueSession::presentedKey(m_host) : m_pinnedKey.value_or("");
    const HttpClient client = http(key);
    const auto objects = HueLight::data(client.request("GET", "resource/light"));
    // The set holds the ids of owning devices, not of lights, so this one reading serves both the
    // lights and the sensors below.
    const auto offline = HueLight::offlineOwners(HueLight::data(client.request("GET", "resource/zigbee_connectivity")));
    const HueHome home = homeOf(client);

    std::vector<Light> lights;
    for (const auto &object : objects) {
        if (auto light = HueLight::light(object, offline)) {
            // The room belongs to the owning device: a light owned by "d1" gets the room that
            // lists "d1" among its children, not one that lists the light's own id.
            light->room = home.roomOfDevice(lenient::text(object, {"owner", "rid"}).value_or(""));
            lights.push_back(std::move(*light));
        }
    }
    // The sort is stable, so two lights both named "Lamp" stay in the bridge's order.
    std::ranges::stable_sort(lights, naturalLess, &Light::name);
    const auto sensors = sensorsOf(client, offline, home);
    const auto scenes = scenesOf(client, home);
    if (firstUse)
        recordKey(key);
    // Lights come first, then sensors, then scenes. Each group is sorted by itself, so the whole
    // list is not in name order.
    std::vector<Device> devices(lights.begin(), lights.end());
    devices.insert(devices.end(), sensors.begin(), sensors.end());
    devices.insert(devices.end(), scenes.begin(), scenes.end());
    return devices;
}

void HueConnector::recordKey(const std::string &key) const
{
    // Only this setting changes, and only on the record still pointing at this bridge.
    try {
        ConnectionStore::modify([&](std::vector<ConnectionConfig> &connections) {
            const auto stored = std::ranges::find(connections, m_connectionId, &ConnectionConfig::id);
            // Tested on the stored record, not on the copy this connector was built with, so a
            // host changed meanwhile or a pin already recorded is left alone. The end() test must
            // stay first, because the others read the record.
            if (stored == connections.end() || stored->setting("host") != m_host || stored->setting(certificateSetting))
                return false;
            stored->settings[certificateSetting] = key;
            return true;
        });
    } catch (const DomilaError &) {
        // The lights were read; the key is recorded at a later listing.
    }
}

// The kind of command and the form of the id are checked before any request goes out. A light is
// read back after its PUT, so the returned device shows what the bridge reports, not what was
// asked for.
Device HueConnector::send(const DeviceCommand &command, const std::string &nativeId)
{
    const auto *lightCommand = std::get_if<LightCommand>(&command);
    if (!lightCommand && !std::holds_alternative<SceneCommand>(command))
        throw DomilaError::unsupported("Command");
    // An id that is not one path segment would reach another resource of the bridge with the key.
    if (!isPathSegment(nativeId))
        throw DomilaError::notFound("Device");
    HueSession::checkHost(m_host);
    const HttpClient client = http(m_pinnedKey.value_or(""));
    if (!lightCommand)
        return recallScene(client, nativeId);
    // A command with neither power nor brightness gives an empty body, which skips the PUT and
    // only reads the light.
    const Json body = HueLight::commandBody(*lightCommand);
    const std::string path = "resource/light/" + nativeId;
    if (!body.empty())
        client.request("PUT", path, body.dump());
    // Connectivity is not read here, so the light read back counts as online.
    const auto objects = HueLight::data(client.request("GET", path));
    // data() returns an empty list for an odd answer, so front() is called only when there is an
    // entry. No entry and an entry without an id both end as not found.
    auto light = objects.empty() ? std::nullopt : HueLight::light(objects.front(), {});
    if (!light)
        throw DomilaError::notFound("Device");
    return *light;
}

// A refused reading resource costs only its own kind of reading, but without "resource/device"
// there are no sensors at all, since they are built from the device entries.
std::vector<Sensor> HueConnector::sensorsOf(const HttpClient &client, const std::set<std::string> &offline, const HueHome &home)
{
    auto sensors = HueSensors::sensors({.devices = optionalData(client, "resource/device"),
                                        .temperatures = optionalData(client, "resource/temperature"),
                                        .motions = optionalData(client, "resource/motion"),
                                        .contacts = optionalData(client, "resource/contact"),
                                        .powers = optionalData(client, "resource/device_power")},
                                       offline, home);
    std::ranges::stable_sort(sensors, naturalLess, &Sensor::name);
    return sensors;
}

std::vector<Scene> HueConnector::scenesOf(const HttpClient &client, const HueHome &home)
{
    std::vector<Scene> scenes;
    for (const auto &object : optionalData(client, "resource/scene")) {
        if (auto scene = home.scene(object))
            scenes.push_back(std::move(*scene));
    }
    std::ranges::stable_sort(scenes, naturalLess, &Scene::name);
    return scenes;
}

// Costs two requests, which is why devices() calls it once and shares the result among lights,
// sensors and scenes.
HueHome HueConnector::homeOf(const HttpClient &client)
{
    return HueHome(optionalData(client, "resource/room"), optionalData(client, "resource/zone"));
}

std::vector<Json> HueConnector::optionalData(const HttpClient &client, const std::string &path)
{
    // A bridge without rooms, zones or scenes (an older one, or one that refuses them) still lists its lights.
    try {
        return HueLight::data(client.request("GET", path));
    } catch (const DomilaError &) {
        // Only a DomilaError counts as an absent resource; an exception of another type still
        // leaves the method.
        return {};
    }
}

// The scene is read before it is recalled, so an entry that makes no scene ends as not found
// before the PUT changes anything. The device returned is the one read beforehand.
Device HueConnector::recallScene(const HttpClient &client, const std::string &sceneId)
{
    const std::string path = "resource/scene/" + sceneId;
    const auto objects = HueLight::data(client.request("GET", path));
    auto scene = objects.empty() ? std::nullopt : homeOf(client).scene(objects.front());
    if (!scene)
        throw DomilaError::notFound("Device");
    client.request("PUT", path, HueHome::recallBody().dump());
    return *scene;
}

std::unique_ptr<DeviceWatch> HueConnector::watch(WatchEvents events)
{
    // The listing callback builds a new connector from its own copy of the record, so it does not
    // need this object to stay alive.
    return hue::watchDevices(m_connection, [connection = m_connection] { return HueConnector(connection).devices(); }, std::move(events));
}

std::vector<HueConnector::Bridge> HueConnector::discover(std::chrono::milliseconds localSearch)
{
    // The vendor's service is asked on another thread while the local search uses up its time
    // here, so the wait is that of the slower source, not the sum. The vendor's list goes first
    // into merged(), so its entry is kept when both report one address.
    auto vendor = std::async(std::launch::async, &HueDiscovery::fromVendorService);
    const auto local = HueDiscovery::fromLocalNetwork(localSearch);
    return HueDiscovery::merged(vendor.get(), local);
}

// Changes only the record passed in; storing it is left to the caller. Settings other than the
// host and the pin stay as they were.
void HueConnector::Pairing::recordIn(ConnectionConfig &connection, const std::string &host) const
{
    connection.secret = appKey;
    connection.settings["host"] = host;
    if (certSha256)
        connection.settings[certificateSetting] = *certSha256;
    else
        connection.settings.erase(certificateSetting);
}

HueConnector::Pairing HueConnector::pair(const std::string &host)
{
    HueSession::checkHost(host);
    // A local bridge's self-signed certificate is trusted on first use: the key it presents now is pinned
    // for the pairing request itself, so the application key goes to no one else.
    std::optional<std::string> key;
    // The key is asked for once, and the same value ties the session and is returned. For a host
    // that is not local it stays nullopt, which makes recordIn erase any earlier pin.
    if (HueSession::isLocal(host))
        key = HueSession::presentedKey(host);
    // Pairing posts to "api" at the host's root, so the base lacks "/clip/v2", and there is no
    // application key to send as a header yet.
    const HttpClient client{.baseURL = "https://" + host,
                            .serviceName = HueSession::serviceName,
                            .session = HueSession::shared(host, key.value_or(""))};
    const Json body = {{"devicetype", "domila#mac"}, {"generateclientkey", true}};
    return {.appKey = applicationKey(client.request("POST", "api", body.dump())), .certSha256 = key};
}

} // namespace domila
