/*
 * Wraps usage events in one JSON document and posts it to the configured collector, giving up
 * silently on failure.
 */
#include "app/usage/analyticssink.h"

#include "core/net/httpclient.h"
#include "core/net/programsetting.h"

#include <nlohmann/json.hpp>

namespace domila {

namespace {

nlohmann::json eventsDocument(const std::vector<UsageLog::Event> &events)
{
    auto list = nlohmann::json::array();
    for (const auto &event : events)
        list.push_back({{"name", event.name}, {"params", event.params}});
    return {{"events", std::move(list)}};
}

} // namespace

void sendToAnalytics(const std::vector<UsageLog::Event> &events) noexcept
{
    const auto collector = programSetting("DOMILA_ANALYTICS_URL");
    if (!collector || events.empty())
        return;
    // An exception leaving a noexcept function would end the program, so building the document,
    // dumping it and sending it all happen inside the try.
    try {
        const HttpClient client{.baseURL = *collector, .serviceName = "Usage statistics"};
        client.request("POST", "", eventsDocument(events).dump());
    } catch (...) {
        // Dropped on purpose; the next drain carries only newer events.
    }
}

} // namespace domila
