/*
 * Runs domilactl as a child process against a fake Hue bridge, from pairing through listing to
 * dimming a lamp, and then tests the search for bridges. The fixture's environment override leads
 * the child to the fake, and the container holds what it saves, which the test reads back
 * directly. Pairing depends on order: the fake's link button has to be pressed before the command
 * runs. The discovery test needs no bridge, only a fake vendor service and a local DNS-SD
 * announcement.
 */
#include "core/connections/connectionstore.h"
#include "support/dnssdannouncement.h"
#include "connectors/hue/fakehuebridge.h"
#include "support/process.h"
#include "support/recordingserver.h"
#include "support/scopedenvironment.h"
#include "support/tempcontainer.h"
#include "support/testcertificates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

namespace domila {
namespace {

using nlohmann::json;
using test::FakeHueBridge;
using test::ScopedEnvironment;

// The certificate, the route and the commands all use this one name, so the host the child
// connects to is the one the certificate was made for.
constexpr const char *host = "bridge.local";

test::ProcessResult run(const std::vector<std::string> &arguments)
{
    return test::runProcess(DOMILACTL_PATH, arguments);
}

// The order of the members matters: the bridge needs the certificates and the route needs the
// bridge. They are destroyed in reverse, so the override goes before the bridge it points to.
class HueCommandsTest : public ::testing::Test {
protected:
    test::TempContainer container;
    test::TestCertificates certificates{{host}};
    FakeHueBridge bridge{certificates};
    // The child resolves nothing: the bridge's name leads to the fake through this override.
    ScopedEnvironment route{"DOMILA_HUE_CONNECT_TO", bridge.connectTo(host)};
};

TEST_F(HueCommandsTest, PairsOnceTheLinkButtonIsPressedThenListsAndDimsTheLights)
{
    // Lamp 10 comes first and is off at 20; Lamp 2 has no dimming part. The checks on order and
    // brightness below rest on this.
    bridge.setLights(json::parse(R"([{"id":"l-10","metadata":{"name":"Lamp 10"},"on":{"on":false},"dimming":{"brightness":20.0}},
                                     {"id":"l-2","metadata":{"name":"Lamp 2"},"on":{"on":true}}])"));
    const std::vector<std::string> pairing = {"connections", "pair-hue", "--host", host, "--name", "Hall"};
    const auto early = run(pairing);
    EXPECT_EQ(early.exitCode, 1);
    EXPECT_EQ(early.err, "Press the round button on the Hue bridge, then try again.\n");
    EXPECT_TRUE(ConnectionStore::load().empty());

    bridge.pressLinkButton();
    const auto paired = run(pairing);
    ASSERT_EQ(paired.exitCode, 0) << paired.err;
    const std::string id = paired.out.substr(0, paired.out.find('\n'));
    // The whole entry is compared, so the app key cannot have slipped into the listing. The
    // setting holds the certificate's pin without its first eight characters.
    EXPECT_EQ(json::parse(run({"connections", "list", "--json"}).out),
              json::parse(R"([{"id":")" + id + R"(","kind":"hue","name":"Hall","settings":{"host":"bridge.local","cert_sha256":")"
                          + certificates.serverKeyPin().substr(8) + R"("}}])"));
    EXPECT_EQ(ConnectionStore::load().at(0).secret, FakeHueBridge::appKey);
    // The settings file is searched as raw bytes: the key must not stand there in plain text,
    // although load() gives it back.
    std::ifstream database(container.path() / "settings.sqlite3", std::ios::binary);
    std::stringstream bytes;
    bytes << database.rdbuf();
    EXPECT_EQ(bytes.str().find(FakeHueBridge::appKey), std::string::npos);

    const auto listed = run({"devices", "--json"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    const auto devices = json::parse(listed.out)["devices"];
    ASSERT_EQ(devices.size(), 2u);
    // Numbers inside the ids or names count as numbers: 2 comes before 10, although the bridge
    // listed l-10 first and a comparison by character would put it first too.
    EXPECT_EQ(devices[0]["id"], id + "::l-2");
    EXPECT_EQ(devices[1]["id"], id + "::l-10");
    EXPECT_EQ(devices[1]["kind"], "light");

    const auto sent = run({"--json", "send", id + "::l-10", "light", R"({"brightness":40})"});
    ASSERT_EQ(sent.exitCode, 0) << sent.err;
    // Only the brightness was sent, to a lamp that was off; setting it switches the lamp on as
    // well.
    EXPECT_EQ(json::parse(sent.out)["state"], json::parse(R"({"power":true,"brightness":40})"));
    EXPECT_EQ(bridge.light("l-10")["dimming"]["brightness"], 40.0);
}

TEST_F(HueCommandsTest, APairingThatCannotListKeepsNothing)
{
    bridge.pressLinkButton();
    // The button is pressed, so the pairing can get its key, but the listing that follows meets a
    // 404. The key must then not be kept.
    bridge.removeClipV2();
    const auto outdated = run({"connections", "pair-hue", "--host", host});
    EXPECT_EQ(outdated.exitCode, 1);
    // rfind with position 0 looks at the start only; the advice after the status is left open.
    EXPECT_EQ(outdated.err.rfind("Philips Hue responded 404. ", 0), 0u) << outdated.err;

    const auto misspelt = run({"connections", "pair-hue", "--host", "hue bridge"});
    EXPECT_EQ(misspelt.exitCode, 1);
    EXPECT_EQ(misspelt.err, "Philips Hue: \"hue bridge\" is not a valid bridge address.\n");
    EXPECT_TRUE(ConnectionStore::load().empty());
}

// Other tests may announce bridges meanwhile; only these hosts count.
json at(const json &bridges, const std::vector<std::string> &hosts)
{
    // Starting from an array keeps the result comparable when nothing matches: its size is 0, not
    // null. The bridges keep their order, which the comparison in the test relies on.
    json chosen = json::array();
    for (const auto &bridge : bridges) {
        if (std::find(hosts.begin(), hosts.end(), bridge["host"]) != hosts.end())
            chosen.push_back(bridge);
    }
    return chosen;
}

TEST(HueDiscoverCommandTest, FindsBridgesThroughTheVendorServiceAndTheLocalNetwork)
{
    test::RecordingServer vendor;
    vendor.respond(200, R"([{"id":"001788fffe0000aa","internalipaddress":"192.168.1.20"}])");
    ScopedEnvironment vendorAddress("DOMILA_HUE_DISCOVERY_URL", vendor.baseURL());
    test::DnsSdAnnouncement local({.name = "Hue Bridge - CLI", .type = "_hue._tcp", .port = 443, .txt = {"bridgeid=001788FFFE0000BB"}});
    const std::vector<std::string> hosts = {"192.168.1.20", local.address()};

    json found;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The announcement may take a while to be seen, so the one-second search is repeated until
    // both bridges are found or 20 seconds have passed. A failing command ends the test at once.
    do {
        const auto result = run({"discover", "hue", "--seconds", "1", "--json"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        found = at(json::parse(result.out), hosts);
    } while (found.size() < 2 && std::chrono::steady_clock::now() < deadline);
    // The vendor's bridge comes before the local one, and each id keeps the upper or lower case of
    // its source.
    EXPECT_EQ(found, json::parse(R"([{"id":"001788fffe0000aa","host":"192.168.1.20"},{"id":"001788FFFE0000BB","host":")"
                                 + local.address() + R"("}])"));

    // Without Avahi the vendor service alone answers; without both nothing is found.
    ScopedEnvironment noDaemon("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/domila-test-bus");
    // The plain output is compared whole, without the filter: with the bus out of reach, no bridge
    // announced by another test can appear.
    EXPECT_EQ(run({"discover", "hue", "--seconds", "1"}).out, "001788fffe0000aa  192.168.1.20\n");
    vendor.respond(200, "[]");
    EXPECT_EQ(run({"discover", "hue", "--seconds", "1"}).out, "No Hue bridges found.\n");
}

} // namespace
} // namespace domila
