/*
 * Plays a fake bridge's camera in a ShownCard and judges the result from two sides: what the
 * card's model reports and which requests the bridge recorded. A test lists the camera through the
 * real connector, hands it to the card, calls show() and then polls with waitUntil, since playback
 * and fetching go on in the background. The bridge is declared before the card, so the card is
 * destroyed first and its stream never outlives its server.
 */
#include "showncard.h"

#include "app/eventloop.h"
#include "core/connectors/camerabridge/camerabridgeconnector.h"
#include "player/mpvplayer.h"
#include "connectors/camerabridge/fakecamerabridge.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace domila::test {
namespace {

constexpr auto user = "viewer";
constexpr auto password = "s3cret";

// The bridge's camera as its connector lists it.
Camera listedCamera(const FakeCameraBridge &bridge, const std::optional<std::string> &username)
{
    CameraBridgeConnector connector(bridge.baseURL(), username, password);
    const std::vector<Device> devices = connector.devices();
    // Throws because the gtest ASSERT macros cannot be used in a function that returns a value;
    // the exception fails the test just the same.
    if (devices.size() != 1)
        throw std::runtime_error("the bridge lists one camera");
    return std::get<Camera>(devices.front());
}

std::string basic(const std::string &secret)
{
    // The helper returns a header name and value pair; second is the value alone, the form
    // authorizationOf returns.
    return httplib::make_basic_authentication_header(user, secret).second;
}

std::vector<std::string> segmentsRequested(const FakeCameraBridge &bridge)
{
    std::vector<std::string> segments;
    for (const auto &request : bridge.requests())
        if (request.path.find("/api/hls/") != std::string::npos)
            segments.push_back(request.path);
    return segments;
}

// The request's Authorization header, or "" when it had none.
std::string authorizationOf(const RecordedRequest &request)
{
    const auto found = request.headers.find("Authorization");
    return found == request.headers.end() ? "" : found->second;
}

int portOf(const std::string &baseURL)
{
    return std::stoi(baseURL.substr(baseURL.rfind(':') + 1));
}

// Open TCP connections of this machine to the port, from /proc/net/tcp (established is state 01).
int connectionsTo(int port)
{
    std::ifstream table("/proc/net/tcp");
    std::string line;
    // The first line holds the column titles.
    std::getline(table, line);
    int open = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        // Addresses are written as hex "IP:port", so "0100007F:1F90" is port 8080. Matching only
        // the remote side counts a loopback connection once, as the server's own row has the port
        // on its local side.
        if (state == "01" && std::stoi(remote.substr(remote.find(':') + 1), nullptr, 16) == port)
            ++open;
    }
    return open;
}

bool plays(const ShownCard &card)
{
    // playedSeconds() is 0 without a player, so this also waits for the player to appear.
    return waitUntil([&card] { return card.playedSeconds() > 1.0; });
}

struct CredentialsCase {
    const char *name;
    std::optional<std::string> username;
};

class CameraPlayerCredentialsTest : public ::testing::TestWithParam<CredentialsCase> {};

TEST_P(CameraPlayerCredentialsTest, PlaysTheListedCameraWithItsHeaderOnThePlaylistAndEverySegment)
{
    FakeCameraBridge bridge({.streams = {"door"}, .username = GetParam().username, .password = password});
    ShownCard card(listedCamera(bridge, GetParam().username));
    card.show();

    ASSERT_TRUE(plays(card));
    EXPECT_TRUE(card.model().showsVideo());
    // More than a second can play from the first segment alone; waiting for two shows that the
    // header is also sent on later ones.
    ASSERT_TRUE(waitUntil([&bridge] { return segmentsRequested(bridge).size() >= 2; }));
    // An open bridge expects "", which is what authorizationOf gives for a request without the
    // header.
    const std::string expected = GetParam().username ? basic(password) : "";
    bool playlistFetched = false;
    for (const auto &request : bridge.requests()) {
        playlistFetched = playlistFetched || request.path.ends_with("/api/stream.m3u8");
        EXPECT_EQ(authorizationOf(request), expected) << request.target;
    }
    EXPECT_TRUE(playlistFetched);
}

// The last argument names the cases; without it gtest would number them.
INSTANTIATE_TEST_SUITE_P(Bridges, CameraPlayerCredentialsTest,
                         ::testing::Values(CredentialsCase{"WithCredentials", user}, CredentialsCase{"Open", std::nullopt}),
                         [](const auto &tested) { return std::string(tested.param.name); });

TEST(CameraPlayer, WrongPasswordShowsCameraOffline)
{
    FakeCameraBridge bridge({.streams = {"door"}, .username = user, .password = password});
    Camera camera = listedCamera(bridge, user);
    // The listing above used the right password, so only the player's own requests are refused.
    camera.authHeader = basic("wrong");
    ShownCard card(camera);
    card.show();

    ASSERT_TRUE(waitUntil([&card] { return card.model().failed(); }));
    EXPECT_EQ(card.model().statusLineText(), QStringLiteral("Camera offline"));
    EXPECT_FALSE(card.model().showsLiveBadge());
    // No segment was asked for, so the failure came before any video was fetched.
    EXPECT_TRUE(segmentsRequested(bridge).empty());
}

TEST(CameraPlayer, HidingTheCardClosesTheStreamAndShowingItAgainStartsANewOne)
{
    FakeCameraBridge bridge({.streams = {"door"}, .username = user, .password = password});
    ShownCard card(listedCamera(bridge, user));
    card.show();
    ASSERT_TRUE(plays(card));

    card.hide();
    EXPECT_EQ(card.model().player(), nullptr);
    // Connections may close a little after hide() returns. Waiting for none also keeps a late
    // request from arriving after the count below is taken.
    EXPECT_TRUE(waitUntil([&bridge] { return connectionsTo(portOf(bridge.baseURL())) == 0; }));
    const std::size_t seenWhileShown = bridge.requests().size();
    // The condition is never true, so this lets the full two seconds pass while events are
    // handled.
    waitUntil([] { return false; }, std::chrono::seconds(2));
    EXPECT_EQ(bridge.requests().size(), seenWhileShown) << "nothing is fetched while the card is hidden";

    card.show();
    ASSERT_TRUE(plays(card));
    // Playing again is not enough: new requests show that the video came from the bridge and not
    // from something kept.
    EXPECT_GT(bridge.requests().size(), seenWhileShown);
}

TEST(CameraPlayer, AStreamThatStopsDeliveringEndsOffline)
{
    FakeCameraBridge bridge({.streams = {"door"}, .username = user, .password = password});
    ShownCard card(listedCamera(bridge, user));
    card.show();
    ASSERT_TRUE(plays(card));

    // The test recording ends after six seconds; the watch gives up a while after its last frame.
    EXPECT_TRUE(waitUntil([&card] { return card.model().failed(); }, MpvPlayer::frameTimeout + std::chrono::seconds(15)));
    EXPECT_EQ(card.model().placeholderText(), QStringLiteral("Camera offline"));
}

} // namespace
} // namespace domila::test
