#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>

#include <memory>
#include <mutex>
#include <utility>

namespace domila {

// The workers of the connection screens: sign-ins that wait for the browser, pairings, discovery.
[[nodiscard]] QThreadPool &connectionWorkers();

// Where workers hand their results to an object on the main thread. The object keeps it as a member, so
// it closes as the object goes; a result that arrives later is dropped, while the worker runs on.
class ResultMailbox {
public:
    explicit ResultMailbox(QObject *owner) : m_state(std::make_shared<State>(owner)) {}
    ~ResultMailbox()
    {
        std::lock_guard lock(m_state->mutex);
        m_state->owner = nullptr;
    }
    ResultMailbox(const ResultMailbox &) = delete;
    ResultMailbox &operator=(const ResultMailbox &) = delete;

    // Runs work on a worker and then apply with its result on the owner's thread, unless the owner is gone.
    // work must therefore hold nothing of the owner.
    template<typename Work, typename Apply>
    void inBackground(Work work, Apply apply) const
    {
        connectionWorkers().start([state = m_state, work = std::move(work), apply = std::move(apply)]() mutable {
            auto result = work();
            std::lock_guard lock(state->mutex);
            if (state->owner)
                QMetaObject::invokeMethod(state->owner, [apply = std::move(apply), result = std::move(result)]() mutable {
                    apply(std::move(result));
                }, Qt::QueuedConnection);
        });
    }

private:
    struct State {
        explicit State(QObject *object) : owner(object) {}
        std::mutex mutex;
        QObject *owner;
    };
    std::shared_ptr<State> m_state;
};

} // namespace domila
