#pragma once

#include "core/hub/hublisting.h"

#include <chrono>
#include <functional>
#include <future>
#include <mutex>

namespace domila {

// One listing shared by everything that asks during a round: the first caller lists and the others wait
// for the same answer. A round ends when it is renewed or once it is older than its freshness.
class SharedListing {
public:
    explicit SharedListing(std::chrono::milliseconds freshness);

    [[nodiscard]] HubListing get(const std::function<HubListing()> &list);
    void renew();

private:
    std::mutex m_mutex;
    std::shared_future<HubListing> m_round;
    std::chrono::steady_clock::time_point m_started;
    std::chrono::milliseconds m_freshness;
};

} // namespace domila
