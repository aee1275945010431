/*
 * Turns a bridge's event stream into reports of changed and removed devices. watchDevices hands a
 * DeviceWatch a session function that runs follow. When the stream opens, follow lists the devices
 * as a baseline; after that, events that pass changesListing cause a new listing, which is
 * compared with the last one and then replaces it. Events only trigger a listing: their contents
 * are never merged into the devices.
 */
#include "core/connectors/hue/huewatch.h"

#include "core/connectors/hue/huesession.h"
#include "core/model/domilaerror.h"
#include "core/model/jsonlenient.h"
#include "core/model/jsontext.h"
#include "core/net/eventstream.h"

#include <algorithm>
#include <array>

namespace domila::hue {

using json = nlohmann::json;

namespace {

// The resources a listing reads its lights and sensors from.
bool isListedResource(const json &resource)
{
    constexpr std::array listed{"light", "zigbee_connectivity", "temperature", "motion", "contact", "device_power"};
    const auto type = lenient::text(resource, "type");
    return type && std::ranges::find(listed, *type) != listed.end();
}

// One listed resource in the data is enough: an update whose data holds a "light" counts, one that
// holds only resources of other types does not.
bool touchesListing(const json &event)
{
    const auto type = lenient::text(event, "type");
    const json *data = lenient::member(event, "data");
    return (type == "update" || type == "add" || type == "delete") && data && data->is_array()
        && std::ranges::any_of(*data, isListedResource);
}

// The lights that differ from those seen before, and those that went.
void reportDifferences(const std::vector<Device> &before, const std::vector<Device> &now, const WatchEvents &events)
{
    // Devices are matched by id, not by position, so a mere change of order reports nothing. A
    // device not seen before is reported through changed as well.
    for (const auto &device : now) {
        const auto seen = std::ranges::find_if(before, [&](const Device &old) { return deviceId(old) == deviceId(device); });
        if (seen == before.end() || *seen != device)
            events.changed(device);
    }
    for (const auto &device : before) {
        if (std::ranges::none_of(now, [&](const Device &current) { return deviceId(current) == deviceId(device); }))
            events.removed(deviceId(device));
    }
}

void checkAnswer(const HttpSession::Response &response)
{
    checkTransfer(response, HueSession::serviceName);
    if (response.status == 401 || response.status == 403)
        throw DomilaError::message(std::string(HueSession::serviceName) + ": invalid or expired token.");
    if (response.status < 200 || response.status > 299)
        throw DomilaError::message(std::string(HueSession::serviceName) + " responded " + std::to_string(response.status) + ".");
}

// Returns normally only when a stop was requested; any other end of the stream leaves by an
// exception, even after a successful status.
void follow(const ConnectionConfig &connection, const DeviceLister &list, std::stop_token stop,
            const std::function<void()> &connected, const WatchEvents &events)
{
    const std::string host = connection.setting("host").value_or("");
    HueSession::checkHost(host);
    std::vector<Device> lights;
    EventStreamReader reader;
    const HttpSession::Request request{
        .url = "https://" + host + "/eventstream/clip/v2",
        .headers = {{"hue-application-key", connection.secret.value_or("")}, {"Accept", "text/event-stream"}},
    };
    const HttpSession::StreamHandlers handlers{
        .onOpen = [&] {
            // The baseline is listed only once the stream is open, so a change made while
            // connecting is in the listing or arrives as an event.
            lights = list();
            connected();
        },
        .onData = [&](std::string_view bytes) {
            const auto touched = reader.feed(bytes);
            // One chunk of bytes may complete several events; a single new listing covers them
            // all.
            if (std::ranges::any_of(touched, changesListing)) {
                auto now = list();
                reportDifferences(lights, now, events);
                lights = std::move(now);
            }
        },
    };
    const auto session = HueSession::shared(host, connection.setting(HueSession::certificateSetting).value_or(""));
    const auto response = session->stream(request, handlers, stop);
    // Tested before the answer, so a stream cut short by a requested stop is not reported as a
    // failure.
    if (stop.stop_requested())
        return;
    checkAnswer(response);
    throw DomilaError::message(std::string(HueSession::serviceName) + ": the event stream ended.");
}

} // namespace

bool changesListing(const std::string &eventData)
{
    const json events = parseJson(eventData);
    return events.is_array() && std::ranges::any_of(events, touchesListing);
}

std::unique_ptr<DeviceWatch> watchDevices(const ConnectionConfig &connection, DeviceLister listing, WatchEvents events)
{
    const auto host = connection.setting("host");
    // A host that is not local may go without a pinned key, because its session verifies the
    // certificate instead.
    if (!host || (!connection.setting(HueSession::certificateSetting) && HueSession::isLocal(*host)))
        return nullptr;
    // events is copied here because the DeviceWatch below still needs its own; listing has no
    // later use and is moved.
    auto session = [connection, listing = std::move(listing), events](std::stop_token stop, const std::function<void()> &connected) {
        follow(connection, listing, std::move(stop), connected, events);
    };
    return std::make_unique<DeviceWatch>(std::move(session), std::move(events));
}

} // namespace domila::hue
