/*
 * Drives HueConnector::watch() against the bridge inherited from HueBridgeTest and checks what the
 * watch reports to a recorder. Each watching test starts a watch, waits on a predicate over
 * everything recorded so far, then alters the bridge and waits again. The table at the end calls
 * hue::changesListing() directly, without a bridge.
 */
#include "core/connectors/hue/huewatch.h"
#include "huetest.h"
#include "support/watchrecorder.h"

namespace domila {
namespace {

using Json = nlohmann::json;
using Seen = test::WatchRecorder::Seen;

class HueWatchTest : public test::HueBridgeTest {
protected:
    HueWatchTest()
    {
        bridge.setLights(fixture("lights.json"));
        bridge.setConnectivity(fixture("zigbee_connectivity.json"));
    }

    // Edits a copy, so the bridge keeps serving the old light until the result is passed to
    // changeLight().
    Json lightTurned(const std::string &id, bool on)
    {
        Json light = bridge.light(id);
        light["on"]["on"] = on;
        return light;
    }

    // Outlives the watch of each test, which is a local of the test body and so is destroyed
    // first.
    test::WatchRecorder recorder;
};

TEST_F(HueWatchTest, FollowsTheEventStreamAndReadsLightsAsTheListingDoes)
{
    const auto watch = HueConnector(paired()).watch(recorder.events());
    ASSERT_TRUE(watch);
    // The change below must meet an open stream, so the test goes no further until the connection
    // is reported.
    recorder.waitFor([](const Seen &now) { return now.connected == 1; });

    bridge.changeLight(lightTurned("l-10", false));
    Seen seen = recorder.waitFor([](const Seen &now) { return !now.changed.empty(); });
    ASSERT_EQ(seen.changed.size(), 1u);
    // A separate connector lists the same bridge afterwards. Comparing whole devices shows that an
    // event yields the same fields as a listing, not just the new power value.
    const auto listed = HueConnector(paired()).devices();
    const auto same = std::ranges::find(listed, std::string("l-10"), [](const Device &device) { return deviceId(device); });
    ASSERT_NE(same, listed.end());
    EXPECT_EQ(seen.changed[0], *same);
    EXPECT_FALSE(std::get<Light>(seen.changed[0]).state.power);

    bridge.removeLight("l-10");
    seen = recorder.waitFor([](const Seen &now) { return !now.removed.empty(); });
    EXPECT_EQ(seen.removed, std::vector<std::string>{"l-10"});
    EXPECT_TRUE(seen.failed.empty());

    const auto requests = bridge.requests();
    const auto stream = std::ranges::find(requests, std::string("/eventstream/clip/v2"), &test::RecordedRequest::path);
    ASSERT_NE(stream, requests.end());
    EXPECT_EQ(header(*stream, "Accept"), "text/event-stream");
    EXPECT_EQ(header(*stream, "hue-application-key"), test::FakeHueBridge::appKey);
}

TEST_F(HueWatchTest, AnEndedStreamOpensAgain)
{
    const auto watch = HueConnector(paired()).watch(recorder.events());
    recorder.waitFor([](const Seen &now) { return now.connected == 1; });
    bridge.endStreams();
    // connected counts openings and is not a flag: 1 after the first stream, 2 once it has been
    // opened again.
    const Seen seen = recorder.waitFor([](const Seen &now) { return now.connected == 2; });
    EXPECT_EQ(seen.connected, 2);
    // Losing the stream is reported exactly once, even though the watch recovers by itself.
    ASSERT_EQ(seen.failed.size(), 1u);
    EXPECT_TRUE(seen.failed[0].starts_with("Philips Hue unreachable: ")) << seen.failed[0];

    bridge.changeLight(lightTurned("l-10", false));
    EXPECT_EQ(recorder.waitFor([](const Seen &now) { return !now.changed.empty(); }).changed.size(), 1u);
}

TEST_F(HueWatchTest, ARefusedKeyIsReportedAndAnUnpinnedBridgeIsNotFollowed)
{
    ConnectionConfig wrongKey = paired();
    wrongKey.secret = "someone-else";
    const auto watch = HueConnector(wrongKey).watch(recorder.events());
    // The refusal comes through the failure event; watch() itself does not throw for a wrong key.
    EXPECT_EQ(recorder.waitFor([](const Seen &now) { return !now.failed.empty(); }).failed.at(0),
              "Philips Hue: invalid or expired token.");
    EXPECT_EQ(recorder.seen().connected, 0);

    EXPECT_FALSE(HueConnector(pairedWithoutKey()).watch(recorder.events()));
}

TEST(HueEvents, OnlyEventsOfLightsOrTheirConnectivityCount)
{
    // Both levels matter: the event must be a change and its data must name a light or its
    // connectivity. An error event about a light is therefore false. A bare object instead of an
    // array, data that is a string, and text that is not JSON must give false without throwing.
    const std::vector<std::pair<std::string, bool>> cases = {
        {R"([{"type":"update","data":[{"id":"l-1","type":"light","on":{"on":false}}]}])", true},
        {R"([{"type":"delete","data":[{"id":"z-1","type":"zigbee_connectivity"}]}])", true},
        {R"([{"type":"update","data":[{"id":"b-1","type":"button"}]}])", false},
        {R"([{"type":"error","data":[{"id":"l-1","type":"light"}]}])", false},
        {R"({"type":"update","data":[{"type":"light"}]})", false},
        {R"([{"type":"update","data":"light"}])", false},
        {"not json", false},
    };
    for (const auto &[data, touches] : cases)
        EXPECT_EQ(hue::changesListing(data), touches) << data;
}

} // namespace
} // namespace domila
