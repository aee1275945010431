#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>

#include <chrono>
#include <functional>
#include <vector>

namespace domila::test {

// Runs the event loop until the condition holds; the deadline only keeps a broken test from hanging.
inline bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds limit = std::chrono::seconds(30))
{
    QDeadlineTimer deadline(limit);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// Runs what deleteLater left behind.
inline void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A poll timer that the test steps by hand: it keeps every requested tick with its delay.
struct ManualTimer {
    struct Tick {
        std::chrono::milliseconds delay;
        std::function<void()> run;
    };
    std::vector<Tick> pending;

    [[nodiscard]] auto scheduler()
    {
        return [this](std::chrono::milliseconds delay, std::function<void()> tick) {
            pending.push_back({delay, std::move(tick)});
        };
    }

    void fire()
    {
        auto tick = std::move(pending.front());
        pending.erase(pending.begin());
        tick.run();
    }
};

} // namespace domila::test
