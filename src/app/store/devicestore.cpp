#include "app/store/devicestore.h"

#include "desktop/inbackground.h"
#include "core/actions/reloadsignal.h"
#include "core/connections/connectionstore.h"
#include "core/hub/makeconnector.h"
#include "core/model/domilaerror.h"
#include "core/usage/usagelog.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace domila {

// A listing, or why the stored connections could not even be read (each connection's own trouble is
// a failure inside the listing).
struct DeviceStore::ListingOutcome {
    // Empty when the listing failed; applyListing() decides by this member alone and then shows
    // failure.
    std::optional<HubListing> listing;
    std::optional<std::string> failure;
};

namespace {

// Off unless asked for ("QT_LOGGING_RULES=domila.devices.pushed.debug=true"): when a pushed change reached
// the cards, for timing and for finding out why a card did not follow a remote control.
Q_LOGGING_CATEGORY(pushedChanges, "domila.devices.pushed", QtWarningMsg)

// Threads that may wait on slow services at once; the hub itself fans out per connection.
constexpr int workerThreads = 8;

// A camera counts while its stream is up, a kind that switches while it is on; covers, sensors and scenes
// never.
bool isActive(const Device &device)
{
    return std::visit([](const auto &payload) {
        if constexpr (std::is_same_v<std::decay_t<decltype(payload)>, Camera>)
            return payload.online;
        else if constexpr (requires { payload.state.power; })
            return payload.state.power;
        else
            return false;
    }, device);
}

DeviceStore::ListingOutcome listAll(const DeviceHub &hub)
{
    // The exception becomes text here, so it does not escape from the worker thread.
    try {
        return {hub.devices(), std::nullopt};
    } catch (...) {
        return {std::nullopt, describeError(std::current_exception())};
    }
}

// A pushed change put into a listing: a device it lists takes its pushed state, a removed one goes.
void applyPushed(std::vector<Device> &devices, const LiveChange &change)
{
    const std::string id = change.kind == LiveChange::Kind::changed ? deviceId(*change.device) : change.deviceId;
    const auto listed = std::ranges::find_if(devices, [&id](const Device &device) { return deviceId(device) == id; });
    if (listed == devices.end())
        return;
    if (change.kind == LiveChange::Kind::changed)
        *listed = *change.device;
    else
        devices.erase(listed);
}

PollScheduler preciseTimer(QObject *context)
{
    // With a context object, a pending tick is dropped once that object is destroyed.
    return [context](std::chrono::milliseconds delay, std::function<void()> tick) {
        QTimer::singleShot(delay, Qt::PreciseTimer, context, std::move(tick));
    };
}

} // namespace

DeviceStore::DeviceStore(DeviceHub hub, PollScheduler scheduler, QObject *parent)
    : QObject(parent)
    , m_hub(hub.following([this](const LiveChange &change) {
        // Queuing runs applyLive() on the store's thread, after this callback has returned, hence
        // the copy of change. It also keeps a change that arrives early from touching members the
        // constructor has yet to set up.
        QMetaObject::invokeMethod(this, [this, change] { applyLive(change); }, Qt::QueuedConnection);
    }))
    , m_scheduler(scheduler ? std::move(scheduler) : preciseTimer(this))
{
    m_pool.setMaxThreadCount(workerThreads);
    // A single thread writes the saves one after another, so an older list cannot overwrite a
    // newer one.
    m_writer.setMaxThreadCount(1);
    // Start-up waits for these two reads so that every later save starts from the stored list.
    try {
        ConnectionStore::seedIfEmpty();
        m_connections = ConnectionStore::load();
    } catch (...) {
        // Unusable settings must not keep the tray from starting; the panel shows why nothing is listed.
        m_error = describeError(std::current_exception());
    }
    // Starts the chain of polls, also when the settings could not be read.
    poll();
}

DeviceStore::~DeviceStore()
{
    // Following ends before the pools are drained. Waiting lets queued saves finish instead of
    // dropping them.
    m_hub.stopFollowing();
    m_writer.waitForDone();
    m_pool.waitForDone();
}

QString DeviceStore::errorText() const
{
    return m_error ? QString::fromStdString(*m_error) : QString();
}

QStringList DeviceStore::busyIds() const
{
    QStringList ids;
    for (const auto &id : m_busy)
        ids.append(QString::fromStdString(id));
    return ids;
}

bool DeviceStore::anyPowered() const
{
    return std::any_of(m_devices.begin(), m_devices.end(), isActive);
}

void DeviceStore::poll()
{
    // The next listing starts a full interval after this one ended, so listings never overlap.
    list([this] { m_scheduler(pollInterval, [this] { poll(); }); });
}

void DeviceStore::refresh(Done done)
{
    list([done = std::move(done)] {
        if (done)
            done();
    });
}

void DeviceStore::list(std::function<void()> then)
{
    ++m_listings;
    inBackground(m_pool, this, [hub = m_hub] { return listAll(hub); }, [this, then = std::move(then)](ListingOutcome outcome) {
        --m_listings;
        applyListing(std::move(outcome));
        then();
    });
}

void DeviceStore::reconnect()
{
    m_hub.reconnectStreams();
    refresh();
}

void DeviceStore::replaceDevices(const std::function<void()> &change)
{
    // anyPowered() is computed from m_devices, so the old answer must be read before the change.
    // With two lamps on, switching one off sends only devicesChanged; switching off the second
    // sends anyPoweredChanged too.
    const bool wasPowered = anyPowered();
    change();
    Q_EMIT devicesChanged();
    if (anyPowered() != wasPowered)
        Q_EMIT anyPoweredChanged();
}

void DeviceStore::applyLive(const LiveChange &change)
{
    const auto sameId = [](const std::string &id) { return [id](const Device &device) { return deviceId(device) == id; }; };
    if (m_listings > 0 && change.kind != LiveChange::Kind::relist)
        m_pushedMeanwhile.push_back(change);
    switch (change.kind) {
    case LiveChange::Kind::relist:
        refresh();
        return;
    case LiveChange::Kind::changed: {
        const auto shown = std::ranges::find_if(m_devices, sameId(deviceId(*change.device)));
        // A device not shown yet belongs somewhere in the stored order, which a listing knows.
        if (shown == m_devices.end())
            refresh();
        else if (*shown != *change.device) {
            replaceDevices([&] { *shown = *change.device; });
            qCDebug(pushedChanges, "shown: %s", deviceId(*change.device).c_str());
        }
        return;
    }
    case LiveChange::Kind::removed:
        if (std::ranges::any_of(m_devices, sameId(change.deviceId)))
            replaceDevices([&] { std::erase_if(m_devices, sameId(change.deviceId)); });
        return;
    }
}

void DeviceStore::applyListing(ListingOutcome outcome)
{
    // A listing may have read a device before a change to it was pushed; the pushed state stands.
    const auto pushed = m_listings == 0 ? std::exchange(m_pushedMeanwhile, {}) : m_pushedMeanwhile;
    if (!outcome.listing) {
        // The last known devices stay; the reason shows where command errors do.
        setError(std::move(outcome.failure));
        return;
    }
    HubListing &listing = *outcome.listing;
    for (const LiveChange &change : pushed)
        applyPushed(listing.devices, change);
    const bool wasPowered = anyPowered();
    if (listing.devices != m_devices) {
        m_devices = std::move(listing.devices);
        Q_EMIT devicesChanged();
    }
    if (listing.failures != m_failures) {
        m_failures = std::move(listing.failures);
        Q_EMIT failuresChanged();
    }
    if (anyPowered() != wasPowered)
        Q_EMIT anyPoweredChanged();
}

void DeviceStore::send(const DeviceCommand &command, const std::string &deviceId, Done done)
{
    struct Outcome {
        std::optional<Device> device;
        std::optional<std::string> failure;
    };
    // Set before the job is queued; applySent() clears it after success and failure alike.
    setBusy(deviceId, true);
    auto work = [hub = m_hub, command, deviceId]() -> Outcome {
        UsageLog::record("panel_command", {{"device", std::string(commandKindName(command))}});
        try {
            Outcome outcome{hub.send(command, deviceId), std::nullopt};
            // Reached only when the hub's send did not throw, so a failed command requests no
            // reload.
            requestReload();
            return outcome;
        } catch (...) {
            return {std::nullopt, describeError(std::current_exception())};
        }
    };
    inBackground(m_pool, this, std::move(work), [this, deviceId, done = std::move(done)](Outcome outcome) {
        applySent(deviceId, outcome.device, outcome.failure);
        if (done)
            done();
    });
}

void DeviceStore::applySent(const std::string &deviceId, const std::optional<Device> &device,
                            const std::optional<std::string> &failure)
{
    if (device) {
        // The list may have changed while the command ran, so the device is looked up again by its
        // id; one no longer listed is not added back.
        auto it = std::find_if(m_devices.begin(), m_devices.end(),
                               [&](const Device &shown) { return domila::deviceId(shown) == deviceId; });
        if (it != m_devices.end() && *it != *device)
            replaceDevices([&] { *it = *device; });
    }
    // A command that succeeded carries no failure, which clears an earlier error.
    setError(failure);
    setBusy(deviceId, false);
}

void DeviceStore::setError(std::optional<std::string> error)
{
    if (error == m_error)
        return;
    m_error = std::move(error);
    Q_EMIT errorChanged();
}

void DeviceStore::setBusy(const std::string &deviceId, bool busy)
{
    // insert() and erase() both tell whether the set really changed, so repeating a state sends no
    // signal.
    const bool changed = busy ? m_busy.insert(deviceId).second : m_busy.erase(deviceId) > 0;
    if (changed)
        Q_EMIT busyChanged();
}

void DeviceStore::save(const ConnectionConfig &connection, SaveDone done)
{
    // A known id is replaced where it stands and keeps its place in the order; a new one goes to
    // the end.
    auto it = std::find_if(m_connections.begin(), m_connections.end(),
                           [&](const ConnectionConfig &kept) { return kept.id == connection.id; });
    if (it != m_connections.end())
        *it = connection;
    else
        m_connections.push_back(connection);
    Q_EMIT connectionsChanged();
    storeConnections(std::move(done));
}

void DeviceStore::remove(const ConnectionConfig &connection, SaveDone done)
{
    std::erase_if(m_connections, [&](const ConnectionConfig &kept) { return kept.id == connection.id; });
    Q_EMIT connectionsChanged();
    storeConnections(std::move(done));
}

void DeviceStore::storeConnections(SaveDone done)
{
    struct Outcome {
        ListingOutcome listing;
        std::optional<QString> failure;
    };
    // The job takes the list as it is now, so edits made while it waits belong to their own later
    // save.
    auto work = [hub = m_hub, connections = m_connections]() -> Outcome {
        Outcome outcome;
        try {
            ConnectionStore::save(connections);
            requestReload();
        } catch (...) {
            outcome.failure = QString::fromStdString(describeError(std::current_exception()));
        }
        // Runs after the write in the same job, and also when the write failed, so the panel gets
        // a current listing either way.
        outcome.listing = listAll(hub);
        return outcome;
    };
    inBackground(m_writer, this, std::move(work), [this, done = std::move(done)](Outcome outcome) {
        applyListing(std::move(outcome.listing));
        if (done)
            done(outcome.failure);
    });
}

void DeviceStore::test(const ConnectionConfig &connection, std::function<void(const TestResult &)> done)
{
    auto work = [connection]() -> TestResult {
        try {
            // The connector is built from the settings passed in, so they can be tried without
            // being stored; the result is the number of devices it lists.
            return {static_cast<int>(makeConnector(connection)->devices().size()), std::nullopt};
        } catch (...) {
            return {0, QString::fromStdString(describeError(std::current_exception()))};
        }
    };
    inBackground(m_pool, this, std::move(work), std::move(done));
}

} // namespace domila
