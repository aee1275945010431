/*
 * Prints all devices, then each change, until a signal arrives or output fails. Pushed changes and
 * the end request come in on other threads and are only queued or flagged under a mutex; the
 * thread in run() takes them out and does the printing. When a wait times out or a push asks for
 * it, a fresh listing is compared with what was last shown, so both sources pass through the same
 * filters and a known state is not printed twice.
 */
#include "cli/watchcommand.h"

#include "cli/output.h"
#include "core/hub/devicehub.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <ostream>
#include <thread>

namespace domila::cli {

namespace {

using nlohmann::json;

// Ctrl-C, termination and a closed terminal end the watch in good order: the streams close first.
class EndOnSignal {
public:
    // Blocks the signals for the calling thread and waits for them on its own thread, so `end`
    // runs as ordinary code, not in a signal handler, and may lock a mutex.
    explicit EndOnSignal(std::function<void()> end)
    {
        sigemptyset(&m_signals);
        for (int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&m_signals, signal);
        // Blocked before any other thread starts, so only this one takes them.
        pthread_sigmask(SIG_BLOCK, &m_signals, nullptr);
        m_thread = std::jthread([this, end = std::move(end)](std::stop_token stop) {
            // A wait lasts at most 200 ms, so the thread sees a stop request soon and the
            // jthread's destructor, which asks for the stop and joins, is not held up for long.
            const timespec tick{0, 200'000'000};
            while (!stop.stop_requested()) {
                // Gives the signal number, or -1 after a tick without one, which leads back to the
                // stop test.
                if (sigtimedwait(&m_signals, nullptr, &tick) > 0) {
                    end();
                    return;
                }
            }
        });
    }

private:
    sigset_t m_signals{};
    // Declared after the signal set it reads, so it is destroyed, and thereby joined, first.
    std::jthread m_thread;
};

// m_mutex guards m_pending and m_ended. m_shown and m_failures need no lock, as only the thread in
// run() touches them.
class Watch {
public:
    Watch(const Context &context, std::chrono::seconds interval)
        : m_context(context)
        , m_interval(interval)
    {
    }

    void run()
    {
        // Made before the hub, so threads the hub starts inherit the blocked signals.
        EndOnSignal signals([this] { end(); });
        const DeviceHub hub = DeviceHub().following([this](const LiveChange &change) { tell(change); });
        // Changes pushed while this listing is fetched and printed wait in m_pending and are
        // applied afterwards.
        printListed(hub.devices());
        std::unique_lock lock(m_mutex);
        // The stream test ends the watch once a write has failed.
        while (!m_ended && m_context.out) {
            // False means the interval passed with nothing queued, which makes a listing due.
            const bool woken = m_wake.wait_for(lock, m_interval, [this] { return m_ended || !m_pending.empty(); });
            if (m_ended)
                break;
            // Takes the whole queue at once, so the lock can be released and tell() need not wait
            // for printing or for a listing.
            auto pending = std::exchange(m_pending, {});
            lock.unlock();
            bool relist = !woken;
            // apply() stands to the left of ||, so each queued change is still applied after one
            // of them has asked for a listing.
            for (const auto &change : pending)
                relist = apply(change) || relist;
            if (relist)
                printDifferences(hub.devices());
            lock.lock();
        }
        // Released before following stops, so a push still under way can get the mutex in tell()
        // and finish.
        lock.unlock();
        hub.stopFollowing();
    }

private:
    void tell(const LiveChange &change)
    {
        {
            std::scoped_lock lock(m_mutex);
            m_pending.push_back(change);
        }
        m_wake.notify_one();
    }

    void end()
    {
        {
            std::scoped_lock lock(m_mutex);
            m_ended = true;
        }
        m_wake.notify_one();
    }

    // Prints a pushed change; true when a listing is due instead.
    bool apply(const LiveChange &change)
    {
        if (change.kind == LiveChange::Kind::relist)
            return true;
        if (change.kind == LiveChange::Kind::changed)
            printChanged(*change.device);
        else
            printRemoved(change.deviceId);
        return false;
    }

    void printListed(const HubListing &listing)
    {
        m_shown = listing.devices;
        m_failures = listing.failures;
        if (m_context.json) {
            json line = listingJson(listing);
            line["event"] = "listed";
            emit(line);
        } else {
            printListing(m_context.out, listing);
            m_context.out.flush();
        }
    }

    // Compares with the last shown state of the same id: an equal device prints nothing, a
    // different one replaces it, an unknown one is added. Pushes and listings both come through
    // here.
    void printChanged(const Device &device)
    {
        const auto shown = std::ranges::find(m_shown, deviceId(device), [](const Device &kept) { return deviceId(kept); });
        if (shown != m_shown.end() && *shown == device)
            return;
        if (shown != m_shown.end())
            *shown = device;
        else
            m_shown.push_back(device);
        if (m_context.json) {
            emit({{"event", "changed"}, {"device", deviceJson(device)}});
        } else {
            printDevice(m_context.out, device);
            m_context.out.flush();
        }
    }

    void printRemoved(const std::string &id)
    {
        // An id that was not shown, or was already removed, erases nothing and prints nothing.
        if (std::erase_if(m_shown, [&](const Device &kept) { return deviceId(kept) == id; }) == 0)
            return;
        if (m_context.json)
            emit({{"event", "removed"}, {"id", id}});
        else
            m_context.out << "Removed: " << id << std::endl;
    }

    void printFailed(const ConnectionFailure &failure)
    {
        if (m_context.json)
            emit({{"event", "failed"}, {"id", failure.id.toString()}, {"name", failure.name}, {"message", failure.message}});
        else
            m_context.out << "Not available: " << failure.message << std::endl;
    }

    // What a new listing changed since the last one. A failing connection's devices are not reported
    // as removed: they are unknown, not gone.
    void printDifferences(const HubListing &listing)
    {
        for (const auto &failure : listing.failures) {
            // A failure equal to one in the previous listing is not repeated; one that went away
            // and came back is printed again.
            if (std::ranges::find(m_failures, failure) == m_failures.end())
                printFailed(failure);
        }
        // Replaced before the search for missing devices, which has to judge by the connections
        // that fail now.
        m_failures = listing.failures;
        for (const auto &device : listing.devices)
            printChanged(device);
        // Ids are collected first because printRemoved erases from m_shown, which must not happen
        // while the loop walks it.
        std::vector<std::string> gone;
        for (const auto &kept : m_shown) {
            const std::string id = deviceId(kept);
            const bool listed = std::ranges::any_of(listing.devices, [&](const Device &device) { return deviceId(device) == id; });
            const bool failing = std::ranges::any_of(m_failures, [&](const ConnectionFailure &failure) {
                // An empty device part leaves just the connection's prefix, which the ids of its
                // devices start with.
                return id.starts_with(DeviceHub::systemWideId(failure.id, ""));
            });
            if (!listed && !failing)
                gone.push_back(id);
        }
        for (const auto &id : gone)
            printRemoved(id);
    }

    void emit(const json &line)
    {
        // std::endl flushes, so a program reading through a pipe gets each event at once.
        m_context.out << line.dump() << std::endl;
    }

    const Context &m_context;
    std::chrono::seconds m_interval;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<LiveChange> m_pending;
    bool m_ended = false;
    std::vector<Device> m_shown;
    std::vector<ConnectionFailure> m_failures;
};

} // namespace

void addWatchCommand(CLI::App &app, Context &context)
{
    // Held by the callback too, since it is read only when the command runs.
    auto interval = std::make_shared<int>(15);
    auto *watch = app.add_subcommand("watch", "Print the devices, then every change as it happens, until interrupted");
    watch->add_option("--interval", *interval, "Seconds between listings of services that cannot push their changes")
        ->check(CLI::Range(1, 86400));
    watch->callback([&context, interval] { Watch(context, std::chrono::seconds(*interval)).run(); });
}

} // namespace domila::cli
