#include "core/connectors/tuya/tuyaconnector.h"

#include "core/connectors/tuya/tuyacommandtranslator.h"
#include "core/connectors/tuya/tuyadescriptioncache.h"
#include "core/model/domilaerror.h"
#include "core/model/jsonlenient.h"
#include "core/net/urlcoding.h"

#include <set>

namespace domila {

using Json = nlohmann::json;

namespace {

// The service's answer when a command names a code or value the device does not have.
constexpr std::int64_t commandNotSupported = 2008;

// A device id is one path segment: encoded, it can never reach another path or add a query.
std::string devicePath(const std::string &id, const std::string &rest = {})
{
    return "/v1.0/iot-03/devices/" + percentEncoded(id) + rest;
}

} // namespace

// The lambda keeps this, so the reader of a copied or moved connector would go on calling the old
// object.
TuyaConnector::TuyaConnector(std::string accessId, std::string accessSecret, std::string baseURL)
    : m_client(std::move(accessId), std::move(accessSecret), std::move(baseURL))
    , m_reader([this](const std::string &deviceId, const std::string &category) {
        return describe(deviceId, category);
    })
{
}

// A service that hands back a page key it gave before would otherwise be asked forever.
std::vector<Json> TuyaConnector::deviceObjects()
{
    std::vector<Json> objects;
    TuyaSigner::Query query{{"size", "100"}};
    std::set<std::string> seenKeys;
    for (std::size_t page = 1;; ++page) {
        const std::string token = m_client.accessToken();
        const Json answer = m_client.request("GET", "/v1.0/iot-01/associated-users/devices", query, std::nullopt, token);
        if (const Json *devices = lenient::member(answer, "devices"); devices && devices->is_array())
            objects.insert(objects.end(), devices->begin(), devices->end());
        const bool more = lenient::boolean(answer, "has_more").value_or(false);
        const auto lastRowKey = lenient::text(answer, "last_row_key");
        if (page == maxListingPages || !more || !lastRowKey || !seenKeys.insert(*lastRowKey).second)
            return objects;
        query = {{"size", "100"}, {"last_row_key", *lastRowKey}};
    }
}

std::vector<Device> TuyaConnector::devices()
{
    std::vector<Device> devices;
    for (const Json &object : deviceObjects()) {
        // An object the reader makes nothing of is skipped, so one unknown device does not fail
        // the listing.
        if (auto device = m_reader.read(object))
            devices.push_back(std::move(*device));
    }
    return devices;
}

Json TuyaConnector::deviceObject(const std::string &deviceId)
{
    const std::string token = m_client.accessToken();
    Json object = m_client.request("GET", "/v1.0/devices/" + percentEncoded(deviceId), {}, std::nullopt, token);
    if (!object.is_object())
        throw DomilaError::notFound("Device");
    return object;
}

TuyaDescription TuyaConnector::describe(const std::string &deviceId, const std::string &category)
{
    if (auto cached = TuyaDescriptionCache::load(deviceId, category))
        return *cached;
    const std::string token = m_client.accessToken();
    const auto fetched = TuyaDescription::fromResult(
        m_client.request("GET", devicePath(deviceId, "/specification"), {}, std::nullopt, token));
    // Reached only when the request succeeded; a failure throws before anything is stored.
    TuyaDescriptionCache::store(deviceId, category, fetched);
    return fetched;
}

void TuyaConnector::post(const Json &commands, const std::string &deviceId)
{
    const std::string token = m_client.accessToken();
    // Uses exchange() rather than request() because the envelope's code has to be looked at before
    // result() turns the failure into an exception.
    const TuyaEnvelope answer =
        m_client.exchange("POST", devicePath(deviceId, "/commands"), {}, Json{{"commands", commands}}, token);
    // The device no longer has a code we took from its stored description: read it afresh next time.
    if (!answer.success && answer.code == commandNotSupported)
        TuyaDescriptionCache::forget(deviceId);
    (void)m_client.result(answer);
}

Device TuyaConnector::send(const DeviceCommand &command, const std::string &nativeId)
{
    const Json object = deviceObject(nativeId);
    const auto device = m_reader.read(object);
    if (!device)
        throw DomilaError::notFound("Device");
    // Built from the same object as the device, so the codes chosen for the command match the
    // capabilities it is checked against.
    const TuyaStatus status(object);
    // Neither at nor get can throw here, since read() returns a device only when category is a
    // string.
    const TuyaDescription description = describe(nativeId, object.at("category").get<std::string>());
    const Json commands = TuyaCommandTranslator(*device, status, description).translate(command);
    // A command with no fields set posts nothing, but the device is still read again below.
    if (!commands.empty())
        post(commands, nativeId);

    auto updated = m_reader.read(deviceObject(nativeId));
    if (!updated)
        throw DomilaError::notFound("Device");
    return std::move(*updated);
}

} // namespace domila
