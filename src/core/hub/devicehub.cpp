/*
 * Lists, reads and commands the devices of the stored connections, under ids that start with the
 * connection's UUID. A listing runs one task per connection, which tries what a followed stream
 * knows, then a running wait, and last the connector. For a single device, ownerOf splits the id
 * and finds the connection, and askOwner builds the connector and runs the request. Both paths
 * store a wait on RateLimited, and later requests look for it before asking that service again.
 */
#include "core/hub/devicehub.h"

#include "core/connections/connectionstore.h"
#include "core/hub/connectionwaits.h"
#include "core/hub/makeconnector.h"
#include "core/hub/sharedlisting.h"
#include "core/model/domilaerror.h"
#include "core/net/ratelimit.h"

#include <algorithm>
#include <future>
#include <optional>
#include <type_traits>

namespace domila {

// One connection's part of a listing: its devices, and what went wrong when something did. A
// connection that waits out a 429 keeps its last devices beside its failure.
struct ConnectionListing {
    std::vector<Device> devices;
    std::optional<std::string> failure;
};

namespace {

void recordWait(const ConnectionConfig &connection, const RateLimited &limited)
{
    ConnectionWaits::record(connection.id, {limited.until(), limited.what()});
}

std::optional<ConnectionWaits::Wait> runningWait(const ConnectionConfig &connection,
                                                 const std::map<Uuid, ConnectionWaits::Wait> &waits = ConnectionWaits::running())
{
    const auto found = waits.find(connection.id);
    return found == waits.end() ? std::nullopt : std::optional(found->second);
}

template<typename Kind>
Kind first(const std::vector<Kind> &candidates, const char *subject)
{
    if (candidates.empty())
        throw DomilaError::notFound(subject);
    return candidates.front();
}

// A device of another kind counts as not found: a TV's id given to airConditioner ends in
// notFound.
template<typename Kind>
Kind only(const Device &device, const char *subject)
{
    const auto *payload = std::get_if<Kind>(&device);
    if (!payload)
        throw DomilaError::notFound(subject);
    return *payload;
}

// Decided at compile time for each kind: one whose command has a power field gets that field set
// and the others left at their defaults; a kind without one throws.
DeviceCommand powerCommand(const Device &device, bool on)
{
    return std::visit([on](const auto &payload) -> DeviceCommand {
        using Kind = std::decay_t<decltype(payload)>;
        // Kinds whose command switches them on and off: lights and switches, air conditioners and TVs.
        if constexpr (requires { CommandFor<Kind>{.power = on}; })
            return CommandFor<Kind>{.power = on};
        else
            throw DomilaError::unsupported(Kind::names.title);
    }, device);
}

} // namespace

DeviceHub::DeviceHub(ConnectorFactory factory)
    : m_factory(factory ? std::move(factory) : ConnectorFactory(makeConnector))
{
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

DeviceHub DeviceHub::following(LiveListener listener, std::chrono::milliseconds safetyInterval) const
{
    DeviceHub following = *this;
    following.m_live = std::make_shared<LiveConnections>(std::move(listener), safetyInterval);
    return following;
}

void DeviceHub::reconnectStreams() const
{
    if (m_live)
        m_live->reconnect();
}

void DeviceHub::stopFollowing() const
{
    if (m_live)
        m_live->stop();
}

ConnectionListing DeviceHub::listConnection(const ConnectionConfig &connection, const std::map<Uuid, ConnectionWaits::Wait> &waits) const
{
    // A followed connection is answered from memory even while a wait runs, since that asks
    // nothing of the service.
    if (m_live) {
        if (auto current = m_live->current(connection))
            return {std::move(*current), std::nullopt};
    }
    const auto last = [&] { return m_live ? m_live->last(connection.id) : std::vector<Device>(); };
    if (const auto wait = runningWait(connection, waits))
        return {last(), wait->message};
    try {
        // Taken before the connector is asked: pushes numbered above the mark may be missing from
        // its answer, and listed replays them. Taken afterwards, a change made during the request
        // could be lost.
        const auto mark = m_live ? m_live->listingStarts() : 0;
        const auto connector = m_factory(connection);
        auto listed = connector->devices();
        for (auto &device : listed)
            device = withId(device, systemWideId(connection.id, deviceId(device)));
        // The ids must be system-wide by now, as replayed pushes are matched by them. The
        // connector goes along because listed may open its stream.
        if (m_live)
            listed = m_live->listed(connection, *connector, std::move(listed), mark);
        return {std::move(listed), std::nullopt};
    } catch (const RateLimited &limited) {
        recordWait(connection, limited);
        return {last(), limited.what()};
    } catch (...) {
        // Any other error becomes this connection's failure, with no devices. Let out, it would
        // come back from get() in listAll and end the whole listing.
        return {{}, describeError(std::current_exception())};
    }
}

HubListing DeviceHub::listAll() const
{
    const auto connections = ConnectionStore::load();
    // Closes the streams of connections since removed or edited, before the tasks open new ones.
    if (m_live)
        m_live->keepOnly(connections);
    const auto waits = ConnectionWaits::running();
    // The tasks use connections and waits by reference. Futures from std::async wait in their
    // destructors, and these are declared last, so the tasks have ended before either goes away,
    // even on an exception.
    std::vector<std::future<ConnectionListing>> tasks;
    tasks.reserve(connections.size());
    for (const auto &connection : connections)
        tasks.push_back(std::async(std::launch::async, [this, &connection, &waits] { return listConnection(connection, waits); }));
    // Futures are read in stored order, so the answer never depends on which service was fastest.
    HubListing listing;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        auto result = tasks[i].get();
        listing.devices.insert(listing.devices.end(), result.devices.begin(), result.devices.end());
        if (result.failure)
            listing.failures.push_back({connections[i].id, connections[i].name, std::move(*result.failure)});
    }
    return listing;
}

template<typename Work>
auto DeviceHub::askOwner(const Owner &owner, Work work) const
{
    if (const auto wait = runningWait(owner.connection))
        throw DomilaError::message(wait->message);
    try {
        // The connector is a temporary that ends with this statement, so work must return a value,
        // not something pointing into it.
        return work(*m_factory(owner.connection));
    } catch (const RateLimited &limited) {
        recordWait(owner.connection, limited);
        throw;
    }
}

DeviceHub::Owner DeviceHub::ownerOf(const std::string &deviceId, const char *subject)
{
    // Splits at the first separator, so the connector's own id may contain one too:
    // "<uuid>::lamp::2" gives "lamp::2". A missing separator, an unparsable UUID and an unknown
    // connection end in the same notFound.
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
    checkCommand(command);
    const Owner owner = ownerOf(deviceId, "Device");
    const Device updated = askOwner(owner, [&](Connector &connector) { return connector.send(command, owner.nativeId); });
    return withId(updated, systemWideId(owner.connection.id, domila::deviceId(updated)));
}

Device DeviceHub::device(const std::string &deviceId, const char *subject) const
{
    const Owner owner = ownerOf(deviceId, subject);
    // A followed list that lacks the device is not final; the connector is asked then.
    if (const auto followed = m_live ? m_live->current(owner.connection) : std::nullopt) {
        const auto found = std::ranges::find_if(*followed, [&](const Device &device) { return domila::deviceId(device) == deviceId; });
        if (found != followed->end())
            return *found;
    }
    try {
        const Device found = askOwner(owner, [&](Connector &connector) { return connector.device(owner.nativeId); });
        return withId(found, systemWideId(owner.connection.id, domila::deviceId(found)));
    } catch (const DomilaError &error) {
        // The connector's own not-found text gives way to the caller's subject; other errors pass
        // unchanged.
        if (error.kind() == DomilaError::Kind::notFound)
            throw DomilaError::notFound(subject);
        throw;
    }
}

Device DeviceHub::setPower(bool on, const std::string &deviceId) const
{
    const Owner owner = ownerOf(deviceId, "Device");
    const Device updated = askOwner(owner, [&](Connector &connector) {
        // Reads the device first, as its kind decides the command. Both requests use one
        // connector, and a 429 on either starts the wait.
        return connector.send(powerCommand(connector.device(owner.nativeId), on), owner.nativeId);
    });
    return withId(updated, systemWideId(owner.connection.id, domila::deviceId(updated)));
}

// With an id one connection is asked; without one the whole listing is made and its first match
// taken.
AirConditioner DeviceHub::airConditioner(const std::optional<std::string> &deviceId) const
{
    return deviceId ? only<AirConditioner>(device(*deviceId, "Air conditioner"), "Air conditioner")
                    : first(devicesOf<AirConditioner>(), "Air conditioner");
}

Television DeviceHub::television(const std::optional<std::string> &deviceId) const
{
    return deviceId ? only<Television>(device(*deviceId, "TV"), "TV") : first(devicesOf<Television>(), "TV");
}

} // namespace domila
