/*
 * Keeps the devices last listed or pushed for each connection, so that one whose stream is up can
 * be listed without asking its service. A listing takes a mark from listingStarts, asks the
 * connector and hands the answer to listed, which replays newer pushes and opens a stream if none
 * is held. Stream events come back through onStream, which changes the entry under m_mutex and
 * calls the listener once the lock is released.
 */
#include "core/hub/liveconnections.h"

#include "core/hub/systemwideid.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace domila {

using Clock = std::chrono::steady_clock;

// A pushed change: the device as it is now, or none when it went.
struct LiveConnections::Push {
    std::uint64_t number;
    std::string deviceId;
    std::optional<Device> device;
};

namespace {

// Enough for any burst a listing could overlap; older pushes are already in any listing still running.
constexpr std::size_t keptPushes = 1000;

} // namespace

// Works on remembered devices and on a fresh answer alike, so the ids in the list must be
// system-wide. A known device is replaced in place, which keeps the order; a new one goes last.
void LiveConnections::apply(std::vector<Device> &devices, const Push &push)
{
    const auto same = std::ranges::find_if(devices, [&](const Device &device) { return deviceId(device) == push.deviceId; });
    if (!push.device) {
        if (same != devices.end())
            devices.erase(same);
    } else if (same != devices.end()) {
        *same = *push.device;
    } else {
        devices.push_back(*push.device);
    }
}

struct LiveConnections::Entry {
    ConnectionConfig connection;
    std::vector<Device> devices;
    // The latest pushes, oldest first.
    std::deque<Push> pushes;
    Clock::time_point listedAt;
    std::unique_ptr<DeviceWatch> watch;
    // Which stream the watch's events belong to; events of an earlier one are ignored.
    int generation = 0;
    bool up = false;
    // False from connecting until a listing is stored, since changes made while the stream was
    // down may have gone unheard.
    bool listedSinceUp = false;
    // The stream has just listed the devices itself, so its connecting needs no listing.
    bool streamListed = false;
};

LiveConnections::LiveConnections(LiveListener listener, std::chrono::milliseconds safetyInterval)
    : m_listener(std::move(listener))
    , m_safety(safetyInterval)
{
}

// The callbacks from eventsFor hold a bare this, so the watches must go before the members do.
LiveConnections::~LiveConnections()
{
    stop();
}

void LiveConnections::stop()
{
    {
        std::scoped_lock lock(m_mutex);
        // Set before the watches are taken, so a listing that gets the lock in between opens no
        // new stream.
        m_stopped = true;
    }
    reconnect();
}

void LiveConnections::dropWatches(std::vector<std::unique_ptr<DeviceWatch>> watches)
{
    watches.clear();
}

std::optional<std::vector<Device>> LiveConnections::current(const ConnectionConfig &connection)
{
    std::scoped_lock lock(m_mutex);
    const auto found = m_entries.find(connection.id);
    if (found == m_entries.end())
        return std::nullopt;
    const Entry &entry = found->second;
    // The watch is checked beside up because reconnect leaves the generation as it is, and a late
    // connected event can set up again. With a safety interval of five minutes, a listing four
    // minutes old is used and one of five is not.
    const bool fresh = entry.watch && entry.up && entry.listedSinceUp && Clock::now() - entry.listedAt < m_safety;
    if (!fresh || !(entry.connection == connection))
        return std::nullopt;
    return entry.devices;
}

std::vector<Device> LiveConnections::last(const Uuid &connection)
{
    std::scoped_lock lock(m_mutex);
    const auto found = m_entries.find(connection);
    return found == m_entries.end() ? std::vector<Device>() : found->second.devices;
}

std::uint64_t LiveConnections::listingStarts()
{
    std::scoped_lock lock(m_mutex);
    return m_pushes;
}

std::vector<Device> LiveConnections::listed(const ConnectionConfig &connection, Connector &connector, std::vector<Device> devices,
                                            std::uint64_t mark)
{
    std::vector<std::unique_ptr<DeviceWatch>> stale;
    {
        std::scoped_lock lock(m_mutex);
        Entry &entry = m_entries[connection.id];
        // A new entry holds a default connection, so it normally comes through here too, with a
        // null watch. An edited connection loses the pushes that belonged to its old settings.
        if (!(entry.connection == connection)) {
            stale.push_back(std::move(entry.watch));
            entry = Entry{.connection = connection};
        }
        // With mark 7, pushes 8 and 9 arrived after the request began and are applied in order,
        // while 7 and earlier came before it.
        for (const auto &push : entry.pushes) {
            if (push.number > mark)
                apply(devices, push);
        }
        entry.devices = devices;
        entry.listedAt = Clock::now();
        // The first listing is stored before its stream is up and does not count; the relist told
        // on connecting brings the one that does.
        entry.listedSinceUp = entry.up;
        if (!entry.watch && !m_stopped) {
            // The counter runs across entries, so a late event of a closed stream misses the new
            // generation even when the connection was removed and added again.
            entry.generation = ++m_generations;
            entry.up = false;
            entry.watch = connector.watch(eventsFor(connection, entry.generation));
        }
    }
    dropWatches(std::move(stale));
    return devices;
}

void LiveConnections::keepOnly(const std::vector<ConnectionConfig> &connections)
{
    std::vector<std::unique_ptr<DeviceWatch>> stale;
    {
        std::scoped_lock lock(m_mutex);
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            const auto stored = std::ranges::find(connections, it->first, &ConnectionConfig::id);
            if (stored != connections.end() && *stored == it->second.connection) {
                ++it;
                continue;
            }
            stale.push_back(std::move(it->second.watch));
            it = m_entries.erase(it);
        }
    }
    // A callback under way may need m_mutex, so a watch whose destructor waits for its callbacks
    // could never finish if the lock were still held.
    dropWatches(std::move(stale));
}

void LiveConnections::reconnect()
{
    std::vector<std::unique_ptr<DeviceWatch>> stale;
    {
        std::scoped_lock lock(m_mutex);
        // The entries stay, so last still has their devices. The next listing goes to the
        // connector and, unless stopped, opens a new stream.
        for (auto &[id, entry] : m_entries) {
            stale.push_back(std::move(entry.watch));
            entry.up = false;
        }
    }
    dropWatches(std::move(stale));
}

void LiveConnections::remember(Entry &entry, Push push)
{
    push.number = ++m_pushes;
    entry.pushes.push_back(std::move(push));
    if (entry.pushes.size() > keptPushes)
        entry.pushes.pop_front();
}

void LiveConnections::onStream(const Uuid &connection, int generation,
                               const std::function<std::optional<LiveChange>(Entry &)> &change)
{
    std::optional<LiveChange> told;
    {
        std::scoped_lock lock(m_mutex);
        const auto found = m_entries.find(connection);
        if (found == m_entries.end() || found->second.generation != generation)
            return;
        told = change(found->second);
    }
    // Called without the lock, so the listener may list the devices at once, which takes m_mutex
    // again.
    if (told)
        m_listener(*told);
}

WatchEvents LiveConnections::eventsFor(const ConnectionConfig &connection, int generation)
{
    const Uuid id = connection.id;
    const auto sameDevice = [](const std::string &deviceId) {
        return [deviceId](const Device &device) { return domila::deviceId(device) == deviceId; };
    };
    return {
        .connected = [=, this] {
            onStream(id, generation, [&](Entry &entry) -> std::optional<LiveChange> {
                // The flag is used up here: the connected that follows a stream's own listing
                // stays silent, and a later one without a listing asks for a relist.
                if (std::exchange(entry.streamListed, false))
                    return std::nullopt;
                entry.up = true;
                entry.listedSinceUp = false;
                return LiveChange{.kind = LiveChange::Kind::relist, .connection = id};
            });
        },
        // The listing the stream began with: listing the connection now would only read it again.
        .listed = [=, this](const std::vector<Device> &devices) {
            onStream(id, generation, [&](Entry &entry) -> std::optional<LiveChange> {
                entry.devices.clear();
                for (const auto &device : devices)
                    entry.devices.push_back(withId(device, systemWideId(id, deviceId(device))));
                entry.up = true;
                entry.listedSinceUp = true;
                entry.streamListed = true;
                entry.listedAt = Clock::now();
                return LiveChange{.kind = LiveChange::Kind::relist, .connection = id};
            });
        },
        .changed = [=, this](const Device &device) {
            const Device named = withId(device, systemWideId(id, deviceId(device)));
            onStream(id, generation, [&](Entry &entry) -> std::optional<LiveChange> {
                // Remembered even when it changes nothing here, since a listing under way may hold
                // an older state and need it replayed.
                remember(entry, Push{0, deviceId(named), named});
                const auto known = std::ranges::find_if(entry.devices, sameDevice(deviceId(named)));
                if (known != entry.devices.end() && *known == named)
                    return std::nullopt;
                apply(entry.devices, entry.pushes.back());
                return LiveChange{.kind = LiveChange::Kind::changed, .connection = id, .device = named};
            });
        },
        .removed = [=, this](const std::string &nativeId) {
            const std::string deviceId = systemWideId(id, nativeId);
            onStream(id, generation, [&](Entry &entry) -> std::optional<LiveChange> {
                // The removal of an unknown device is remembered too, in case a listing under way
                // still returns it, but the listener is not told.
                remember(entry, Push{0, deviceId, std::nullopt});
                if (std::erase_if(entry.devices, sameDevice(deviceId)) == 0)
                    return std::nullopt;
                return LiveChange{.kind = LiveChange::Kind::removed, .connection = id, .deviceId = deviceId};
            });
        },
        // Until it is up again the connection is listed like any other, which shows what went wrong.
        .failed = [=, this](const std::string &) {
            onStream(id, generation, [&](Entry &entry) -> std::optional<LiveChange> {
                // The devices are kept, as last may have to show them during a wait.
                entry.up = false;
                return std::nullopt;
            });
        },
    };
}

} // namespace domila
