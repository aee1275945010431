#include "core/hub/sharedlisting.h"

#include <optional>

namespace domila {

SharedListing::SharedListing(std::chrono::milliseconds freshness)
    : m_freshness(freshness)
{
}

HubListing SharedListing::get(const std::function<HubListing()> &list)
{
    std::optional<std::packaged_task<HubListing()>> task;
    std::shared_future<HubListing> round;
    {
        std::lock_guard lock(m_mutex);
        const auto now = std::chrono::steady_clock::now();
        if (!m_round.valid() || now - m_started > m_freshness) {
            task.emplace(list);
            m_round = task->get_future().share();
            m_started = now;
        }
        round = m_round;
    }
    // Listed outside the lock, so a renewal meanwhile starts the next round without waiting for this one.
    if (task)
        (*task)();
    return round.get();
}

void SharedListing::renew()
{
    std::lock_guard lock(m_mutex);
    m_round = {};
}

} // namespace domila
