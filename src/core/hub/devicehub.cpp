#include "core/hub/devicehub.h"

#include "core/connections/connectionstore.h"
#include "core/hub/makeconnector.h"
#include "core/model/domilaerror.h"

#include <algorithm>
#include <future>
#include <variant>

namespace domila {

namespace {

using ConnectionResult = std::variant<std::vector<Device>, std::string>;

template<typename Kind>
std::vector<Kind> devicesOfKind(const HubListing &listing)
{
    std::vector<Kind> found;
    for (const auto &device : listing.devices) {
        if (const auto *payload = std::get_if<Kind>(&device))
            found.push_back(*payload);
    }
    return found;
}

template<typename Kind>
Kind pick(const std::vector<Kind> &candidates, const std::optional<std::string> &deviceId, const char *subject)
{
    auto it = std::find_if(candidates.begin(), candidates.end(),
                           [&](const Kind &candidate) { return !deviceId || candidate.id == *deviceId; });
    if (it == candidates.end())
        throw DomilaError::notFound(subject);
    return *it;
}

DeviceCommand powerCommand(const Device &device, bool on)
{
    switch (device.index()) {
    case 0: return AcCommand{.power = on};
    case 1: return TvCommand{.power = on};
    case 2: return LightCommand{.power = on};
    default: throw DomilaError::unsupported("Camera");
    }
}

} // namespace

DeviceHub::DeviceHub(ConnectorFactory factory)
    : m_factory(factory ? std::move(factory) : ConnectorFactory(makeConnector))
{
}

std::string DeviceHub::systemWideId(const Uuid &connection, const std::string &nativeId)
{
    return connection.toString() + std::string(separator) + nativeId;
}

HubListing DeviceHub::devices() const
{
    const auto connections = ConnectionStore::load();
    std::vector<std::future<ConnectionResult>> tasks;
    tasks.reserve(connections.size());
    for (const auto &connection : connections) {
        tasks.push_back(std::async(std::launch::async, [this, &connection]() -> ConnectionResult {
            try {
                auto listed = m_factory(connection)->devices();
                for (auto &device : listed)
                    device = withId(device, systemWideId(connection.id, deviceId(device)));
                return listed;
            } catch (...) {
                return describeError(std::current_exception());
            }
        }));
    }
    // Futures are read in stored order, so the answer never depends on which service was fastest.
    HubListing listing;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        auto result = tasks[i].get();
        if (auto *listed = std::get_if<std::vector<Device>>(&result))
            listing.devices.insert(listing.devices.end(), listed->begin(), listed->end());
        else
            listing.failures.push_back({connections[i].id, connections[i].name, std::get<std::string>(result)});
    }
    return listing;
}

Device DeviceHub::send(const DeviceCommand &command, const std::string &deviceId) const
{
    const auto split = deviceId.find(separator);
    const auto owner = split == std::string::npos ? std::nullopt : Uuid::parse(std::string_view(deviceId).substr(0, split));
    if (!owner)
        throw DomilaError::notFound("Device");
    const auto connections = ConnectionStore::load();
    auto connection = std::find_if(connections.begin(), connections.end(),
                                   [&](const ConnectionConfig &candidate) { return candidate.id == *owner; });
    if (connection == connections.end())
        throw DomilaError::notFound("Device");
    auto connector = m_factory(*connection);
    const Device updated = connector->send(command, deviceId.substr(split + separator.size()));
    return withId(updated, systemWideId(connection->id, domila::deviceId(updated)));
}

Device DeviceHub::setPower(bool on, const std::string &deviceId) const
{
    const auto listing = devices();
    auto device = std::find_if(listing.devices.begin(), listing.devices.end(),
                               [&](const Device &candidate) { return domila::deviceId(candidate) == deviceId; });
    if (device == listing.devices.end())
        throw DomilaError::notFound("Device");
    return send(powerCommand(*device, on), deviceId);
}

std::vector<AirConditioner> DeviceHub::airConditioners() const
{
    return devicesOfKind<AirConditioner>(devices());
}

std::vector<Television> DeviceHub::televisions() const
{
    return devicesOfKind<Television>(devices());
}

AirConditioner DeviceHub::airConditioner(const std::optional<std::string> &deviceId) const
{
    return pick(airConditioners(), deviceId, "Air conditioner");
}

Television DeviceHub::television(const std::optional<std::string> &deviceId) const
{
    return pick(televisions(), deviceId, "TV");
}

} // namespace domila
