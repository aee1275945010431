/*
 * Checks the camera bridge connector against a fake bridge on the local machine. Most tests start
 * a bridge with chosen streams and credentials, list the devices through the connector, then
 * compare the cameras with the requests the bridge recorded. The rest cover failures, refused
 * commands, building the connector from a connection record, and playing a listed stream with
 * ffprobe, which needs ffmpeg installed.
 */
#include "core/connectors/camerabridge/camerabridgeconnector.h"
#include "core/hub/makeconnector.h"
#include "core/model/domilaerror.h"
#include "core/net/httpsession.h"
#include "connectors/camerabridge/fakecamerabridge.h"
#include "support/process.h"
#include "support/samples.h"

#include <gtest/gtest.h>

#include <sstream>

namespace domila {
namespace {

using test::FakeCameraBridge;

std::vector<Camera> cameras(const std::vector<Device> &devices)
{
    std::vector<Camera> result;
    // A device of another kind makes std::get throw, which fails the calling test.
    for (const auto &device : devices)
        result.push_back(std::get<Camera>(device));
    return result;
}

std::optional<std::string> authorizationSent(const test::RecordedRequest &request)
{
    // A missing header gives nothing, which stays distinct from a header that is present but
    // empty.
    const auto header = request.headers.find("Authorization");
    return header == request.headers.end() ? std::nullopt : std::optional(header->second);
}

TEST(CameraBridgeConnector, ListsEveryStreamAsACameraInPlainTextOrder)
{
    // The streams are deliberately unsorted. The expected order compares bytes, so the capital "D"
    // of "Door" comes before the small "b" of "back".
    FakeCameraBridge bridge({.streams = {"garage", "Door", "back"}});
    const auto listed = cameras(CameraBridgeConnector(bridge.baseURL(), std::nullopt, std::nullopt).devices());

    const std::string playlist = bridge.baseURL() + "/api/stream.m3u8?src=";
    EXPECT_EQ(listed, (std::vector<Camera>{
                          {"Door", "Door", true, "Door", playlist + "Door", std::nullopt},
                          {"back", "back", true, "back", playlist + "back", std::nullopt},
                          {"garage", "garage", true, "garage", playlist + "garage", std::nullopt},
                      }));
    const auto requests = bridge.requests();
    // Exactly one request: listing builds the playlist addresses without fetching them.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/api/streams");
    EXPECT_FALSE(authorizationSent(requests[0]));
}

TEST(CameraBridgeConnector, PlaylistKeepsTheBridgePathAndEncodesTheName)
{
    FakeCameraBridge bridge({.streams = {"front door", "a&b=c+d/é#1"}});
    const std::string base = bridge.baseURL();
    // Each suffix is appended to the bridge's address. A trailing slash, a query and a fragment
    // are dropped, while a path is kept: "/cams/?token=1#top" gives the same result as "/cams".
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "/api/stream.m3u8?src="},
        {"/", "/api/stream.m3u8?src="},
        {"/cams", "/cams/api/stream.m3u8?src="},
        {"/cams/?token=1#top", "/cams/api/stream.m3u8?src="},
    };
    for (const auto &[suffix, path] : cases) {
        SCOPED_TRACE(suffix);
        const auto listed = cameras(CameraBridgeConnector(base + suffix, std::nullopt, std::nullopt).devices());
        ASSERT_EQ(listed.size(), 2u);
        EXPECT_EQ(listed[0].name, "a&b=c+d/é#1");
        // Characters with a meaning in a query are percent-encoded, and é becomes its two UTF-8
        // bytes, %C3%A9. Left as it is, the "&" would end the src parameter after "a".
        EXPECT_EQ(listed[0].streamURL, base + path + "a%26b%3Dc%2Bd%2F%C3%A9%231");
        EXPECT_EQ(listed[1].name, "front door");
        EXPECT_EQ(listed[1].streamURL, base + path + "front%20door");
        // Cutting "/cams/api/stream.m3u8?src=" before the file name leaves "/cams/api/", so the
        // list must come from "/cams/api/streams". The bridge outlives the loop, hence back() for
        // the latest request.
        EXPECT_EQ(bridge.requests().back().path, path.substr(0, path.find("stream.m3u8")) + "streams");
    }
}

TEST(CameraBridgeConnector, BasicCredentialsGoToTheBridgeAndIntoEachCamera)
{
    struct Case {
        std::optional<std::string> username;
        std::optional<std::string> password;
        std::optional<std::string> expected;
    };
    // The header is the Base64 form of "user:password" in UTF-8. A missing password and an empty
    // one both encode "admin:", and a colon within the password is kept. Without a user name no
    // header is sent, even if a password is given.
    const std::vector<Case> cases{
        {"admin", "s3cret", "Basic YWRtaW46czNjcmV0"},
        {"admin", std::nullopt, "Basic YWRtaW46"},
        {"admin", "", "Basic YWRtaW46"},
        {"jos\u00e9", "p\u00e4ss w:rd", "Basic am9zw6k6cMOkc3MgdzpyZA=="},
        {"", "ignored", std::nullopt},
        {std::nullopt, "ignored", std::nullopt},
    };
    for (const auto &[username, password, expected] : cases) {
        SCOPED_TRACE(username.value_or("(no user name)"));
        // The fake checks credentials whenever its user name is set, even to an empty one. Passing
        // "" on would make it expect a header the connector does not send and answer 401.
        const bool guarded = username && !username->empty();
        FakeCameraBridge bridge({.streams = {"door"},
                                 .username = guarded ? username : std::nullopt,
                                 .password = password.value_or("")});
        const auto listed = cameras(CameraBridgeConnector(bridge.baseURL(), username, password).devices());
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].authHeader, expected);
        // The camera's header and the one sent with the listing must be the same, since a player
        // later uses the camera's.
        EXPECT_EQ(authorizationSent(bridge.requests().at(0)), expected);
    }
}

TEST(CameraBridgeConnector, CredentialsInTheAddressTravelOnlyInTheHeader)
{
    FakeCameraBridge bridge({.streams = {"door"}, .username = "jos\u00e9", .password = "p:w@d"});
    const std::string base = bridge.baseURL();
    // Only host and port remain, so that user information can be written between the scheme and
    // the host.
    const std::string host = base.substr(std::string("http://").size());
    const auto expectedHeader = "Basic am9zw6k6cDp3QGQ=";

    // The address carries its credentials percent-encoded: %C3%A9 is é, %3A a colon and %40 an at
    // sign. They have to be decoded before they go into the header, and the stream address must
    // not repeat them.
    const auto listed = cameras(CameraBridgeConnector("http://jos%C3%A9:p%3Aw%40d@" + host + "/cams", std::nullopt, std::nullopt).devices());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].streamURL, base + "/cams/api/stream.m3u8?src=door");
    EXPECT_EQ(listed[0].authHeader, expectedHeader);
    EXPECT_EQ(authorizationSent(bridge.requests().at(0)), expectedHeader);

    // A user named by the connection wins over one written into the address.
    const auto named = cameras(CameraBridgeConnector("http://someone:else@" + host, "jos\u00e9", "p:w@d").devices());
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].streamURL, base + "/api/stream.m3u8?src=door");
    EXPECT_EQ(named[0].authHeader, expectedHeader);
}

TEST(CameraBridgeConnector, BridgeFailuresNameTheBridgeAndNeverThePassword)
{
    FakeCameraBridge bridge({.streams = {"door"}, .username = "admin", .password = "right"});
    try {
        (void)CameraBridgeConnector(bridge.baseURL(), "admin", "wrong-pass").devices();
        FAIL() << "listing should fail";
    } catch (const DomilaError &error) {
        // The whole text is compared, so a password anywhere in the message would fail the test.
        // The bridge's 401 is what leads to this wording.
        EXPECT_STREQ(error.what(), "Domila Camera Bridge: invalid or expired token.");
    }

    // The fake still checks credentials before giving this answer, so the next listing needs the
    // right password to get as far as the 500.
    bridge.answerStreams(500, "wrong-pass boom");
    try {
        (void)CameraBridgeConnector(bridge.baseURL(), "admin", "right").devices();
        FAIL() << "listing should fail";
    } catch (const DomilaError &error) {
        // A body that is not JSON is appended to the message as it stands. Its "wrong-pass" is the
        // server's own text here, not the password in use.
        EXPECT_STREQ(error.what(), "Domila Camera Bridge responded 500. wrong-pass boom");
    }
}

TEST(CameraBridgeConnector, AnswerThatIsNoObjectListsNothing)
{
    FakeCameraBridge bridge({});
    // An array, a string, an empty object, text that is not JSON and an empty body: with status
    // 200 each of them means no cameras, not an error.
    for (const std::string body : {R"(["garage", "door"])", R"("garage")", "{}", "<html>bridge</html>", ""}) {
        SCOPED_TRACE(body);
        bridge.answerStreams(200, body);
        EXPECT_TRUE(CameraBridgeConnector(bridge.baseURL(), std::nullopt, std::nullopt).devices().empty());
    }
}

TEST(CameraBridgeConnector, RefusesEveryCommand)
{
    FakeCameraBridge bridge({.streams = {"door"}});
    CameraBridgeConnector connector(bridge.baseURL(), "admin", "pw");
    for (const DeviceCommand &command : {DeviceCommand(AcCommand{.power = true}), DeviceCommand(TvCommand{}),
                                         DeviceCommand(LightCommand{.brightness = 5})}) {
        try {
            (void)connector.send(command, "door");
            FAIL() << "the command should be refused";
        } catch (const DomilaError &error) {
            EXPECT_EQ(error.kind(), DomilaError::Kind::unsupported);
            EXPECT_STREQ(error.what(), "Camera isn\u2019t supported by this device.");
        }
    }
    // The refusal comes before any network traffic, so the bridge has recorded nothing.
    EXPECT_TRUE(bridge.requests().empty());
}

TEST(CameraBridgeConnector, ConnectionRecordSuppliesAddressAndCredentials)
{
    FakeCameraBridge bridge({.streams = {"door"}, .username = "admin", .password = "pw"});
    // The stored address has blanks, a tab and a line break around it and a slash at its end; none
    // of them may reach the stream address. The password is passed separately from the other
    // fields.
    const auto record = test::connection(ConnectorKind::camera, "Cams",
                                         {{"bridgeURL", " \t" + bridge.baseURL() + "/\n"}, {"username", "admin"}}, "pw");
    const auto listed = cameras(makeConnector(record)->devices());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].streamURL, bridge.baseURL() + "/api/stream.m3u8?src=door");
    EXPECT_EQ(listed[0].authHeader, "Basic YWRtaW46cHc=");
    EXPECT_EQ(CameraBridgeConnector::defaultBridgeURL, "http://127.0.0.1:1984");
}

// What a player does with a listed camera: fetch the playlist and its segments with the camera's header.
TEST(CameraBridgeConnector, ListedPlaylistPlaysWithTheListedHeader)
{
    FakeCameraBridge bridge({.streams = {"front door"}, .username = "viewer", .password = "pw"});
    const Camera camera = cameras(CameraBridgeConnector(bridge.baseURL(), "viewer", "pw").devices()).at(0);
    ASSERT_TRUE(camera.authHeader);
    const auto fetch = [&](const std::string &url, bool withHeader) {
        // The long timeout leaves room for the first playlist request, during which the fake has
        // ffmpeg make the recording.
        HttpSession::Request request{.url = url, .timeout = std::chrono::seconds(60)};
        if (withHeader)
            request.headers = {{"Authorization", *camera.authHeader}};
        return HttpSession::shared()->perform(request);
    };

    const auto playlist = fetch(camera.streamURL, true);
    ASSERT_EQ(playlist.status, 200) << playlist.body;
    EXPECT_TRUE(playlist.body.starts_with("#EXTM3U"));
    EXPECT_NE(playlist.body.find("#EXT-X-ENDLIST"), std::string::npos);
    // The playlist is guarded as well, so a player that leaves out the header is turned away.
    EXPECT_EQ(fetch(camera.streamURL, false).status, 401);

    // Segment names are relative to the playlist, so everything after the last slash is cut. The
    // encoded stream name in the query contains no slash that could shift the cut.
    const std::string folder = camera.streamURL.substr(0, camera.streamURL.rfind('/') + 1);
    std::istringstream lines(playlist.body);
    int segments = 0;
    for (std::string line; std::getline(lines, line);) {
        // Lines starting with "#" are HLS tags; what remains are segment names.
        if (line.empty() || line.starts_with('#'))
            continue;
        const auto segment = fetch(folder + line, true);
        EXPECT_EQ(segment.status, 200) << line;
        // An MPEG transport stream starts with the sync byte 0x47, which tells a real segment from
        // an error text.
        EXPECT_TRUE(!segment.body.empty() && segment.body[0] == 0x47) << line << " is no MPEG transport stream";
        ++segments;
    }
    // Six seconds cut into segments of two seconds make three.
    EXPECT_EQ(segments, 3);

    // ffmpeg's own HLS reader is what the player is built on: it must find six seconds of picture.
    const auto probe = test::runProcess("/usr/bin/env", {"ffprobe", "-v", "error", "-headers",
                                                         "Authorization: " + *camera.authHeader + "\r\n", "-show_entries",
                                                         "format=duration", "-of", "csv=p=0", camera.streamURL});
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    // The csv=p=0 format prints the bare number, which std::stod can read. Half a second of
    // tolerance allows for container rounding.
    EXPECT_NEAR(std::stod(probe.out), 6.0, 0.5);
}

} // namespace
} // namespace domila
