/*
 * Runs one session after another on the watch's thread, with a growing, jittered pause between
 * them, until the destructor requests a stop.
 */
#include "core/connectors/devicewatch.h"

#include "core/model/domilaerror.h"

#include <algorithm>
#include <random>

namespace domila {

DeviceWatch::DeviceWatch(WatchSession session, WatchEvents events)
    : m_session(std::move(session))
    , m_events(std::move(events))
    , m_thread([this](std::stop_token stop) { run(std::move(stop)); })
{
}

// Must not run on the watch's own thread, for instance inside an event, because a thread cannot
// join itself.
DeviceWatch::~DeviceWatch()
{
    m_thread.request_stop();
    m_thread.join();
}

std::chrono::milliseconds DeviceWatch::jittered(std::chrono::milliseconds delay)
{
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_real_distribution<double> factor(0.8, 1.2);
    return std::chrono::milliseconds(static_cast<long long>(static_cast<double>(delay.count()) * factor(random)));
}

void DeviceWatch::run(std::stop_token stop)
{
    auto delay = firstDelay;
    while (!stop.stop_requested()) {
        bool wasUp = false;
        try {
            m_session(stop, [&] {
                wasUp = true;
                m_events.connected();
            });
        } catch (...) {
            if (!stop.stop_requested())
                m_events.failed(describeError(std::current_exception()));
        }
        if (wasUp)
            delay = firstDelay;
        std::unique_lock lock(m_mutex);
        // The predicate stays false, so a stray wake-up does not end the pause; the timeout or a
        // stop request does. Attempts that keep failing wait about 1, 2, 4, 8, 16, 32 and then 60
        // s.
        m_wake.wait_for(lock, stop, jittered(delay), [] { return false; });
        delay = std::min(delay * 2, longestDelay);
    }
}

} // namespace domila
