#pragma once

#include "core/usage/usagelog.h"

#include <vector>

namespace domila {

// Hands drained usage events to the collector at DOMILA_ANALYTICS_URL as one JSON document
// {"events":[{"name":…,"params":{…}},…]}. Without a collector, or when it cannot be reached, the events
// are dropped: usage counting never gets in the way of the program. Blocks on the network.
void sendToAnalytics(const std::vector<UsageLog::Event> &events) noexcept;

} // namespace domila
