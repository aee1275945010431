#pragma once

#include "core/connections/connectionconfig.h"
#include "core/connectors/connector.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace domila {

// What a following hub tells its listener, from a stream's own thread. Ids are system-wide.
struct LiveChange {
    enum class Kind {
        changed,
        removed,
        // A stream (re)connected: list again, which for a stream that began with every device costs
        // nothing, its listing being kept here.
        relist,
    };
    Kind kind;
    Uuid connection;
    // The whole device as it is now, for changed.
    std::optional<Device> device;
    // The device that went, for removed.
    std::string deviceId;
};
using LiveListener = std::function<void(const LiveChange &change)>;

// The memory of a hub made to follow: the last devices listed per connection, and a stream for each
// connection whose service can push. While a stream is up and its connection was listed in full since it
// connected (and within the safety interval), that connection's devices come from here instead of the service.
class LiveConnections {
public:
    LiveConnections(LiveListener listener, std::chrono::milliseconds safetyInterval);
    ~LiveConnections();
    LiveConnections(const LiveConnections &) = delete;
    LiveConnections &operator=(const LiveConnections &) = delete;

    // The connection's devices as its stream keeps them, when they may stand for a listing.
    [[nodiscard]] std::optional<std::vector<Device>> current(const ConnectionConfig &connection);
    // The devices last listed or pushed for the connection; empty when it never was.
    [[nodiscard]] std::vector<Device> last(const Uuid &connection);
    // Marks the start of a full listing: what is pushed from now on outlives that listing's answer.
    [[nodiscard]] std::uint64_t listingStarts();
    // A full listing of the connection, started at mark, came in; starts following the connection when
    // its connector can. Returns the devices as kept: the listing with what was pushed while it ran.
    [[nodiscard]] std::vector<Device> listed(const ConnectionConfig &connection, Connector &connector,
                                             std::vector<Device> devices, std::uint64_t mark);
    // Forgets connections no longer stored and stops the streams of those whose record changed.
    void keepOnly(const std::vector<ConnectionConfig> &connections);
    // Closes every stream; each opens again at its connection's next listing (after sleep, or when the
    // network comes back).
    void reconnect();
    // Closes every stream for good and opens none again; the listener hears nothing more once it returns.
    void stop();

private:
    struct Entry;
    struct Push;

    [[nodiscard]] WatchEvents eventsFor(const ConnectionConfig &connection, int generation);
    // Runs change on the entry of that stream, unless the stream is no longer the entry's.
    void onStream(const Uuid &connection, int generation, const std::function<std::optional<LiveChange>(Entry &)> &change);
    static void apply(std::vector<Device> &devices, const Push &push);
    // Keeps a pushed change for the listings that run while it came; called with the lock held.
    void remember(Entry &entry, Push push);
    // Watches are destroyed outside the lock: their threads may be waiting for it.
    void dropWatches(std::vector<std::unique_ptr<DeviceWatch>> watches);

    LiveListener m_listener;
    std::chrono::milliseconds m_safety;
    std::mutex m_mutex;
    std::map<Uuid, Entry> m_entries;
    int m_generations = 0;
    // Counts pushed changes, so a listing knows which came while it ran.
    std::uint64_t m_pushes = 0;
    bool m_stopped = false;
};

} // namespace domila
