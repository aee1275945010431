#pragma once

#include "core/model/device.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace domila {

// What a followed service reports, always from the watch's own thread. Ids are the connector's own.
struct WatchEvents {
    // The stream is up, the first time and after every reconnect: changes made while it was down were
    // missed, so the connection is listed in full.
    std::function<void()> connected;
    // Streams that begin with every device say so before connected(): these stand for a full listing.
    std::function<void(const std::vector<Device> &devices)> listed;
    // The whole device as it is now.
    std::function<void(const Device &device)> changed;
    std::function<void(const std::string &nativeId)> removed;
    // The stream broke or was refused, in the user's words; it reconnects by itself.
    std::function<void(const std::string &message)> failed;
};

// One stream to a service, from connecting until it ends: throws DomilaError when it failed or the
// service closed it, and returns only once the stop was requested. Calls connected() once it is up; a blocking
// read is interrupted through the stop token (a std::stop_callback).
using WatchSession = std::function<void(std::stop_token stop, const std::function<void()> &connected)>;

// Follows a service from a thread of its own, one session after another: after a failure or a close it
// waits 1 s, doubling up to 60 s, each with some jitter so that many programs do not come back at once;
// a session that got up starts the waiting from 1 s again. Destroying it stops it and waits for the thread.
class DeviceWatch {
public:
    static constexpr std::chrono::milliseconds firstDelay{1000};
    static constexpr std::chrono::milliseconds longestDelay{60000};

    DeviceWatch(WatchSession session, WatchEvents events);
    ~DeviceWatch();
    DeviceWatch(const DeviceWatch &) = delete;
    DeviceWatch &operator=(const DeviceWatch &) = delete;

    // The wait before the next attempt: delay with ±20 % jitter.
    [[nodiscard]] static std::chrono::milliseconds jittered(std::chrono::milliseconds delay);

private:
    void run(std::stop_token stop);

    WatchSession m_session;
    WatchEvents m_events;
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    // Last: it starts once everything it reads exists.
    std::jthread m_thread;
};

} // namespace domila
