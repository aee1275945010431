/*
 * Checks the two sources bridges are found through: the JSON answer of a vendor web service,
 * played here by a local recording server, and DNS-SD announcements on the local network.
 * fromVendorService() and fromAnnouncements() are tested alone with fixed input, and
 * HueConnector::discover(), which joins both, with announcements that are really made.
 * Announcements arrive in their own time, so that test repeats the search until the expected hosts
 * appear and looks at those hosts only.
 */
#include "core/connectors/hue/huediscovery.h"
#include "core/connectors/hue/hueconnector.h"
#include "support/dnssdannouncement.h"
#include "support/recordingserver.h"
#include "support/scopedenvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace domila {
namespace {

using test::DnsSdAnnouncement;
using test::RecordingServer;
using test::ScopedEnvironment;
using ::testing::ElementsAre;
using namespace std::chrono_literals;

class HueDiscoveryTest : public ::testing::Test {
protected:
    // Declared ahead of vendorAddress, whose initializer needs the running server's address;
    // members are built in the order of declaration.
    RecordingServer vendor;
    ScopedEnvironment vendorAddress{HueDiscovery::vendorServiceSetting, vendor.baseURL() + "/"};
};

// Bridges are announced within about a second; this waits for them, up to a bound.
std::vector<HueBridge> discoverUntil(const std::function<bool(const std::vector<HueBridge> &)> &found)
{
    // Each round replaces the list instead of adding to it, so the condition must hold for the
    // result of a single search.
    std::vector<HueBridge> bridges;
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    // Searches at least once. When time runs out the last result is returned as it is, and the
    // caller's comparison then shows which bridge is missing.
    do {
        bridges = HueConnector::discover(500ms);
    } while (!found(bridges) && std::chrono::steady_clock::now() < deadline);
    return bridges;
}

// Other tests may announce bridges meanwhile; only these hosts count.
std::vector<HueBridge> at(const std::vector<HueBridge> &bridges, const std::vector<std::string> &hosts)
{
    // Keeps the order of bridges, not that of hosts, so callers can still check the order in which
    // discovery lists them.
    std::vector<HueBridge> chosen;
    std::ranges::copy_if(bridges, std::back_inserter(chosen), [&](const HueBridge &bridge) { return std::ranges::find(hosts, bridge.host) != hosts.end(); });
    return chosen;
}

// Entries are judged one by one: without an id the address serves as the id, and an entry whose
// address is absent or not a string is skipped. An element that is no object voids the whole
// answer, as the fifth case shows. The status does not matter as long as the body can be read, so
// the 429 still yields its bridge.
TEST_F(HueDiscoveryTest, TheVendorServiceAnswerBecomesBridgesInItsOrder)
{
    struct Case {
        int status;
        std::string answer;
        std::vector<HueBridge> bridges;
    };
    const std::vector<Case> cases = {
        {200,
         R"([{"id":"001788fffe1","internalipaddress":"192.168.1.20","port":443},{"internalipaddress":"192.168.1.21"},
             {"id":"no-address"},{"id":"mistyped","internalipaddress":19216812}])",
         {{"001788fffe1", "192.168.1.20"}, {"192.168.1.21", "192.168.1.21"}}},
        {429, R"([{"id":"busy-but-answered","internalipaddress":"10.0.0.7"}])", {{"busy-but-answered", "10.0.0.7"}}},
        {200, "[]", {}},
        {200, R"({"id":"x","internalipaddress":"10.0.0.7"})", {}},
        {200, R"([{"id":"x","internalipaddress":"10.0.0.7"},"10.0.0.8"])", {}},
        {200, "<html>rate limited</html>", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        vendor.respond(c.status, c.answer);
        EXPECT_EQ(HueDiscovery::fromVendorService(), c.bridges);
    }
    EXPECT_EQ(vendor.requests().back().method, "GET");
    EXPECT_EQ(vendor.requests().back().target, "/");
}

TEST(HueDiscoveryVendorTest, AnUnreachableVendorServiceFindsNothing)
{
    std::string address;
    {
        // Lives only for this block, which yields an address that was real but has no server
        // behind it when the search runs.
        RecordingServer gone;
        address = gone.baseURL();
    }
    ScopedEnvironment vendorAddress(HueDiscovery::vendorServiceSetting, address);
    EXPECT_TRUE(HueDiscovery::fromVendorService().empty());
}

TEST_F(HueDiscoveryTest, LocalAnnouncementsJoinTheVendorAnswerOncePerAddress)
{
    // Same address as the vendor's first entry, but with the id in capitals. The joined list has
    // this bridge once and with the vendor's lower-case spelling, which shows whose entry is kept.
    DnsSdAnnouncement known({.name = "Hue Bridge - A1", .type = "_hue._tcp", .port = 443, .txt = {"bridgeid=001788FFFE0000A1", "modelid=BSB002"}});
    DnsSdAnnouncement unlisted({.name = "Hue Bridge - B2", .type = "_hue._tcp", .port = 443, .txt = {"bridgeid=001788FFFE0000B2"}});
    // Announces no bridgeid, so its address is expected in place of the id.
    DnsSdAnnouncement anonymous({.name = "Hue Bridge - C3", .type = "_hue._tcp", .port = 443});
    vendor.respond(200, R"([{"id":"001788fffe0000a1","internalipaddress":")" + known.address()
                            + R"("},{"id":"remote","internalipaddress":"192.168.1.20"}])");
    const std::vector<std::string> hosts = {known.address(), unlisted.address(), anonymous.address(), "192.168.1.20"};

    // Three announced hosts and one that only the vendor service knows make four. Vendor entries
    // come first, followed by the announced bridges it did not list.
    const auto bridges = discoverUntil([&](const auto &found) { return at(found, hosts).size() == 4; });
    EXPECT_EQ(at(bridges, hosts), (std::vector<HueBridge>{{"001788fffe0000a1", known.address()},
                                                          {"remote", "192.168.1.20"},
                                                          {"001788FFFE0000B2", unlisted.address()},
                                                          {anonymous.address(), anonymous.address()}}));

    // Without the vendor service, the local network alone still finds them.
    vendor.respond(503, "");
    // "remote" was known from the vendor alone and is gone, which leaves three. The first bridge
    // now shows its announced id in capitals, as no vendor entry takes precedence.
    const auto local = discoverUntil([&](const auto &found) { return at(found, hosts).size() == 3; });
    EXPECT_EQ(at(local, hosts), (std::vector<HueBridge>{{"001788FFFE0000A1", known.address()},
                                                        {"001788FFFE0000B2", unlisted.address()},
                                                        {anonymous.address(), anonymous.address()}}));
}

TEST(HueDiscoveryAnnouncements, OnlyIPv4AddressesWithUtf8IdsAreBridges)
{
    // Fixes everything but the address and the TXT record, the two things this test varies.
    const auto announced = [](const std::string &address, std::map<std::string, std::string> txt) {
        return DiscoveredService{.name = "Hue Bridge", .hostName = "hue.local", .address = address, .port = 443, .txt = std::move(txt)};
    };
    // An empty bridgeid is replaced by the address, but one that is not valid UTF-8 drops the
    // bridge altogether. The IPv6 address and the empty address are dropped although their ids are
    // fine.
    EXPECT_EQ(HueDiscovery::fromAnnouncements({announced("192.0.2.1", {{"bridgeid", "A1"}}),
                                               announced("192.0.2.2", {{"bridgeid", "B2 \xff"}}),
                                               announced("fe80::1", {{"bridgeid", "C3"}}),
                                               announced("192.0.2.4", {{"bridgeid", ""}}),
                                               announced("", {{"bridgeid", "E5"}})}),
              (std::vector<HueBridge>{{"A1", "192.0.2.1"}, {"192.0.2.4", "192.0.2.4"}}));
}

} // namespace
} // namespace domila
