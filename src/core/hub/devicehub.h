#pragma once

#include "core/connections/connectionconfig.h"
#include "core/connectors/connector.h"
#include "core/hub/connectionwaits.h"
#include "core/hub/hublisting.h"
#include "core/hub/liveconnections.h"
#include "core/hub/systemwideid.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace domila {

using ConnectorFactory = std::function<std::unique_ptr<Connector>(const ConnectionConfig &)>;

class SharedListing;
struct ConnectionListing;

// The one road between the program and the connectors. Keeps no state: every call reads the
// stored connections afresh and builds fresh connectors, so changes made by another process count.
// Only a hub made to share its listings hands one listing to all that ask within a round.
// Device ids here are system-wide: "<connection UUID>::<connector's own id>".
class DeviceHub {
public:
    static constexpr std::string_view separator = systemWideIdSeparator;

    // The factory is a seam for tests; the program uses makeConnector.
    explicit DeviceHub(ConnectorFactory factory = {});

    // All connections at once, results in stored order; a failing connection never hides the others.
    [[nodiscard]] HubListing devices() const;
    // A hub whose copies share one listing per round; a round lasts until renewed or for freshness.
    [[nodiscard]] DeviceHub sharingListings(std::chrono::milliseconds freshness) const;
    // The next listing of a sharing hub (and of its copies) asks the services again.
    void renewListings() const;
    // A hub whose copies follow every connection that can be followed: the listener hears each change
    // as it happens, and a followed connection is listed from what its stream told for up to safetyInterval.
    [[nodiscard]] DeviceHub following(LiveListener listener, std::chrono::milliseconds safetyInterval = std::chrono::minutes(5)) const;
    // Closes the streams of a following hub; they open again at the next listing.
    void reconnectStreams() const;
    // Stops following for good, for every copy: streams close and no new ones open.
    void stopFollowing() const;
    Device send(const DeviceCommand &command, const std::string &deviceId) const;
    // Single devices are asked of their own connection alone; the others are not listed.
    [[nodiscard]] Device device(const std::string &deviceId, const char *subject = "Device") const;
    Device setPower(bool on, const std::string &deviceId) const;
    // The listed devices of one kind, in the hub's order.
    template<typename Kind>
    [[nodiscard]] std::vector<Kind> devicesOf() const
    {
        std::vector<Kind> found;
        for (const auto &device : devices().devices) {
            if (const auto *payload = std::get_if<Kind>(&device))
                found.push_back(*payload);
        }
        return found;
    }
    [[nodiscard]] std::vector<AirConditioner> airConditioners() const { return devicesOf<AirConditioner>(); }
    [[nodiscard]] std::vector<Television> televisions() const { return devicesOf<Television>(); }
    // The first one when no id is given.
    [[nodiscard]] AirConditioner airConditioner(const std::optional<std::string> &deviceId = std::nullopt) const;
    [[nodiscard]] Television television(const std::optional<std::string> &deviceId = std::nullopt) const;

    [[nodiscard]] static std::string systemWideId(const Uuid &connection, const std::string &nativeId)
    {
        return domila::systemWideId(connection, nativeId);
    }

private:
    struct Owner {
        ConnectionConfig connection;
        std::string nativeId;
    };

    // The stored connection the id names, and its connector's own id; throws DomilaError "<subject> not found.".
    [[nodiscard]] static Owner ownerOf(const std::string &deviceId, const char *subject);

    [[nodiscard]] HubListing listAll() const;
    [[nodiscard]] ConnectionListing listConnection(const ConnectionConfig &connection,
                                                   const std::map<Uuid, ConnectionWaits::Wait> &waits) const;
    // Runs work against the owning connection unless it waits out a 429, and starts that wait on one.
    template<typename Work>
    auto askOwner(const Owner &owner, Work work) const;

    ConnectorFactory m_factory;
    std::shared_ptr<SharedListing> m_shared;
    std::shared_ptr<LiveConnections> m_live;
};

} // namespace domila
