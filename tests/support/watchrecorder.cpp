/*
 * Turns a watch's callbacks into a record guarded by one mutex. Each callback goes through update,
 * which wakes waitFor to test its condition again. The callbacks capture this, so the recorder
 * must outlive the events it handed out.
 */
#include "support/watchrecorder.h"

namespace domila::test {

WatchEvents WatchRecorder::events()
{
    // A listing replaces the previous one, while changes, removals and failures accumulate.
    return {
        .connected = [this] { update([](Seen &seen) { ++seen.connected; }); },
        .listed = [this](const std::vector<Device> &devices) { update([&](Seen &seen) { seen.listed = devices; }); },
        .changed = [this](const Device &device) { update([&](Seen &seen) { seen.changed.push_back(device); }); },
        .removed = [this](const std::string &id) { update([&](Seen &seen) { seen.removed.push_back(id); }); },
        .failed = [this](const std::string &message) { update([&](Seen &seen) { seen.failed.push_back(message); }); },
    };
}

void WatchRecorder::update(const std::function<void(Seen &)> &change)
{
    {
        std::lock_guard lock(m_mutex);
        change(m_seen);
    }
    m_changed.notify_all();
}

WatchRecorder::Seen WatchRecorder::waitFor(const std::function<bool(const Seen &)> &done, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    // done runs with the mutex held, so it must not call seen, which would lock it again.
    m_changed.wait_for(lock, timeout, [&] { return done(m_seen); });
    return m_seen;
}

WatchRecorder::Seen WatchRecorder::seen()
{
    std::lock_guard lock(m_mutex);
    return m_seen;
}

} // namespace domila::test
