#include "core/hub/devicehub.h"

#include "core/connections/connectionstore.h"
#include "core/hub/makeconnector.h"
#include "core/hub/sharedlisting.h"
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
Kind first(const std::vector<Kind> &candidates, const char *subject)
{
    if (candidates.empty())
        throw DomilaError::notFound(subject);
    return candidates.front();
}

template<typename Kind>
Kind only(const Device &device, const char *subject)
{
    const auto *payload = std::get_if<Kind>(&device);
    if (!payload)
        throw DomilaError::notFound(subject);
    return *payload;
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
    return m_shared ? m_shared->get([this] { return listAll(); }) : listAll();
}

DeviceHub DeviceHub::sharingListings(std::chrono::milliseconds freshness) const
{
    DeviceHub sharing = *this;
    sharing.m_shared = std::make_shared<SharedListing>(freshness);
    return sharing;
}

void DeviceHub::renewListings() const
{
    if (m_shared)
        m_shared->renew();
}

HubListing DeviceHub::listAll() const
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

DeviceHub::Owner DeviceHub::ownerOf(const std::string &deviceId, const char *subject)
{
    const auto split = deviceId.find(separator);
    const auto owner = split == std::string::npos ? std::nullopt : Uuid::parse(std::string_view(deviceId).substr(0, split));
    if (!owner)
        throw DomilaError::notFound(subject);
    const auto connections = ConnectionStore::load();
    auto connection = std::find_if(connections.begin(), connections.end(),
                                   [&](const ConnectionConfig &candidate) { return candidate.id == *owner; });
    if (connection == connections.end())
        throw DomilaError::notFound(subject);
    return {*connection, deviceId.substr(split + separator.size())};
}

Device DeviceHub::send(const DeviceCommand &command, const std::string &deviceId) const
{
    const Owner owner = ownerOf(deviceId, "Device");
    const Device updated = m_factory(owner.connection)->send(command, owner.nativeId);
    return withId(updated, systemWideId(owner.connection.id, domila::deviceId(updated)));
}

Device DeviceHub::device(const std::string &deviceId, const char *subject) const
{
    const Owner owner = ownerOf(deviceId, subject);
    try {
        const Device found = m_factory(owner.connection)->device(owner.nativeId);
        return withId(found, systemWideId(owner.connection.id, domila::deviceId(found)));
    } catch (const DomilaError &error) {
        if (error.kind() == DomilaError::Kind::notFound)
            throw DomilaError::notFound(subject);
        throw;
    }
}

Device DeviceHub::setPower(bool on, const std::string &deviceId) const
{
    const Owner owner = ownerOf(deviceId, "Device");
    const auto connector = m_factory(owner.connection);
    const Device updated = connector->send(powerCommand(connector->device(owner.nativeId), on), owner.nativeId);
    return withId(updated, systemWideId(owner.connection.id, domila::deviceId(updated)));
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
    return deviceId ? only<AirConditioner>(device(*deviceId, "Air conditioner"), "Air conditioner")
                    : first(airConditioners(), "Air conditioner");
}

Television DeviceHub::television(const std::optional<std::string> &deviceId) const
{
    return deviceId ? only<Television>(device(*deviceId, "TV"), "TV") : first(televisions(), "TV");
}

} // namespace domila
