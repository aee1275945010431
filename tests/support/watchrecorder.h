#pragma once

#include "core/connectors/devicewatch.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace domila::test {

// Keeps what a watch reports, from its thread, and lets a test wait for it.
class WatchRecorder {
public:
    struct Seen {
        int connected = 0;
        std::vector<Device> listed;
        std::vector<Device> changed;
        std::vector<std::string> removed;
        std::vector<std::string> failed;
    };

    [[nodiscard]] WatchEvents events();
    // Waits up to timeout for what has been seen to satisfy done; returns what was seen by then.
    Seen waitFor(const std::function<bool(const Seen &)> &done, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    [[nodiscard]] Seen seen();

private:
    void update(const std::function<void(Seen &)> &change);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Seen m_seen;
};

} // namespace domila::test
