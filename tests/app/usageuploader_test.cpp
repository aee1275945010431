/*
 * Follows usage events from UsageLog through UsageUploader to a sink, which is either
 * sendToAnalytics or a function of the test. Recording only queues an event; the uploader empties
 * the queue at its start and after each interval, hands the events to the sink and reports their
 * number with drained. Each test creates a TempContainer before it records anything.
 */
#include "app/usage/analyticssink.h"
#include "app/usage/usageuploader.h"

#include "support/recordingserver.h"
#include "support/scopedenvironment.h"
#include "support/tempcontainer.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace domila;
using namespace std::chrono_literals;

namespace {

int waitForDrain(UsageUploader &uploader)
{
    // The spy hears only signals emitted from here on, so this must be called before the event
    // loop gets to run the drain.
    QSignalSpy spy(&uploader, &UsageUploader::drained);
    if (!spy.wait(10000))
        return -1;
    return spy.takeFirst().at(0).toInt();
}

} // namespace

TEST(UsageUploader, DrainsAtStartAndPostsEveryEventInOrderToTheCollector)
{
    test::TempContainer container;
    test::RecordingServer collector;
    test::ScopedEnvironment address("DOMILA_ANALYTICS_URL", collector.baseURL() + "/events");
    UsageLog::record("panel_open", {});
    UsageLog::record("panel_command", {{"device", "tv"}});

    // With an interval of an hour only the drain at the start can happen during the test.
    UsageUploader uploader(sendToAnalytics, 1h);
    uploader.start();

    ASSERT_EQ(waitForDrain(uploader), 2);
    const auto requests = collector.requests();
    // Both events travel in a single request, in the order they were recorded.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/events");
    EXPECT_EQ(nlohmann::json::parse(requests[0].body), nlohmann::json::parse(
        R"({"events":[{"name":"panel_open","params":{}},{"name":"panel_command","params":{"device":"tv"}}]})"));
    EXPECT_TRUE(UsageLog::takeQueued().empty());
}

TEST(UsageUploader, DrainsAgainAfterTheIntervalWithOnlyTheNewEvents)
{
    test::TempContainer container;
    std::vector<std::vector<std::string>> batches;
    // The sink writes to batches by reference, so batches is declared first and outlives the
    // uploader.
    UsageUploader uploader([&](const auto &events) {
        std::vector<std::string> names;
        for (const auto &event : events)
            names.push_back(event.name);
        batches.push_back(names);
    }, 50ms);
    UsageLog::record("panel_open", {});
    uploader.start();
    ASSERT_EQ(waitForDrain(uploader), 1);

    UsageLog::record("widget_active", {{"widget", "Television"}, {"family", "systemSmall"}});
    int drainedCount = 0;
    // A drain may fall before the new event is seen and report 0, so the loop waits for the first
    // one with events; a timeout ends the test.
    while (drainedCount == 0)
        ASSERT_NE(drainedCount = waitForDrain(uploader), -1);

    EXPECT_EQ(drainedCount, 1);
    EXPECT_EQ(batches.front(), std::vector<std::string>{"panel_open"});
    EXPECT_EQ(batches.back(), std::vector<std::string>{"widget_active"});
}

TEST(UsageUploader, DropsTheEventsWithoutACollectorOrWhenItFails)
{
    test::TempContainer container;
    test::RecordingServer failing;
    failing.respond(500, "{}");
    for (const std::optional<std::string> &collector : {std::optional<std::string>{}, std::optional(failing.baseURL())}) {
        test::ScopedEnvironment address("DOMILA_ANALYTICS_URL", collector);
        UsageLog::record("panel_open", {});
        // takeQueued empties the queue before anything is sent, so a failed delivery does not
        // bring the events back.
        EXPECT_NO_THROW(sendToAnalytics(UsageLog::takeQueued()));
    }
    // Only the round with an address reaches the server, and its 500 answer is not followed by a
    // second attempt.
    EXPECT_EQ(failing.requests().size(), 1u);
}
