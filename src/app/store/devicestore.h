#pragma once

#include "core/connections/connectionconfig.h"
#include "core/hub/devicehub.h"
#include "core/model/command.h"
#include "core/model/device.h"

#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace domila {

// Runs tick once after delay, on the main thread. The program uses a precise QTimer; tests step it by hand.
using PollScheduler = std::function<void(std::chrono::milliseconds delay, std::function<void()> tick)>;

// The tray program's one application state: the merged device list, the failed connections, the last
// command error, the devices with a command in flight and the working copy of the connection list.
// Every hub and storage call runs on a worker pool; results are applied on the main thread.
class DeviceStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(QStringList busy READ busyIds NOTIFY busyChanged)
    Q_PROPERTY(bool anyPowered READ anyPowered NOTIFY anyPoweredChanged)

public:
    static constexpr std::chrono::seconds pollInterval{15};

    struct TestResult {
        int deviceCount = 0;
        std::optional<QString> error;
    };
    using Done = std::function<void()>;
    struct ListingOutcome;
    // Receives the storage failure's text, or nothing when the connection list was stored.
    using SaveDone = std::function<void(const std::optional<QString> &error)>;

    // Seeds the demo connection on a first run, loads the connections and starts polling at once.
    // Connections whose service pushes its changes are followed, and their changes applied at once.
    explicit DeviceStore(DeviceHub hub = DeviceHub(), PollScheduler scheduler = {}, QObject *parent = nullptr);
    ~DeviceStore() override;

    [[nodiscard]] const std::vector<Device> &devices() const { return m_devices; }
    [[nodiscard]] const std::vector<ConnectionFailure> &failures() const { return m_failures; }
    [[nodiscard]] const std::optional<std::string> &error() const { return m_error; }
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] const std::set<std::string> &busy() const { return m_busy; }
    [[nodiscard]] QStringList busyIds() const;
    [[nodiscard]] bool isBusy(const std::string &deviceId) const { return m_busy.contains(deviceId); }
    [[nodiscard]] const std::vector<ConnectionConfig> &connections() const { return m_connections; }
    [[nodiscard]] bool anyPowered() const;

    void refresh(Done done = {});
    // After sleep or when the network is back: streams open afresh and everything is listed now.
    void reconnect();
    // Never fails: a failure's text goes to error.
    void send(const DeviceCommand &command, const std::string &deviceId, Done done = {});
    void save(const ConnectionConfig &connection, SaveDone done = {});
    void remove(const ConnectionConfig &connection, SaveDone done = {});
    // How many devices the connection reports; changes nothing in the store.
    void test(const ConnectionConfig &connection, std::function<void(const TestResult &)> done);

Q_SIGNALS:
    void devicesChanged();
    void failuresChanged();
    void errorChanged();
    void busyChanged();
    void connectionsChanged();
    void anyPoweredChanged();

private:
    void poll();
    // Lists every connection in the background, applies the listing, then calls then.
    void list(std::function<void()> then);
    void applyListing(ListingOutcome outcome);
    void applyLive(const LiveChange &change);
    void replaceDevices(const std::function<void()> &change);
    void applySent(const std::string &deviceId, const std::optional<Device> &device, const std::optional<std::string> &failure);
    void setError(std::optional<std::string> error);
    void setBusy(const std::string &deviceId, bool busy);
    void storeConnections(SaveDone done);

    DeviceHub m_hub;
    PollScheduler m_scheduler;
    std::vector<Device> m_devices;
    std::vector<ConnectionFailure> m_failures;
    std::optional<std::string> m_error;
    std::set<std::string> m_busy;
    std::vector<ConnectionConfig> m_connections;
    // Listings on their way, and the changes pushed meanwhile: those are newer than what a listing read.
    int m_listings = 0;
    std::vector<LiveChange> m_pushedMeanwhile;
    QThreadPool m_pool;
    // One writer keeps connection-list writes in the order the user made them.
    QThreadPool m_writer;
};

} // namespace domila
