/*
 * Checks how DNS-SD announcements turn into a list of Home Assistant servers, from the plain
 * conversion up to the command line tool. The first two tests hand made-up services to static
 * functions and touch no network. The others publish real announcements through a fixture, run a
 * discovery or the tool against them, and wait with a deadline because announcements arrive at
 * their own pace. Server lists from the network are cut down to those carrying this process's tag
 * or path before they are compared, so other servers nearby do not disturb the result.
 */
#include "core/connectors/homeassistant/homeassistantdiscovery.h"
#include "support/dnssdannouncement.h"
#include "support/process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <condition_variable>
#include <thread>

namespace domila {
namespace {

using namespace std::chrono_literals;
using Server = HomeAssistantDiscovery::Server;
using test::DnsSdAnnouncement;

// Name, host, address and port stay fixed, so the outcome of a case depends on its TXT entries
// alone.
DiscoveredService announcing(std::map<std::string, std::string> txt)
{
    return {.name = "Home Assistant", .hostName = "ha.local", .address = "192.0.2.1", .port = 8123, .txt = std::move(txt)};
}

// An internal address that is present decides the case: when it is empty or unusable the
// announcement is dropped, and base_url is not tried in its place. A missing location_name gives
// the name "Home Assistant", while one that is present but empty stays empty.
TEST(HomeAssistantDiscovery, AnAnnouncementIsAServerWhenItNamesAUsableAddress)
{
    const struct {
        const char *label;
        std::map<std::string, std::string> txt;
        std::optional<Server> server;
    } cases[] = {
        {"both addresses", {{"internal_url", "http://192.168.1.5:8123"}, {"base_url", "https://ha.example"}, {"location_name", "Home"}},
         Server{"Home", "http://192.168.1.5:8123"}},
        {"base address only", {{"base_url", "https://ha.example"}}, Server{"Home Assistant", "https://ha.example"}},
        {"no address", {{"location_name", "Home"}}, std::nullopt},
        {"empty internal address", {{"internal_url", ""}, {"base_url", "https://ha.example"}}, std::nullopt},
        {"unusable internal address", {{"internal_url", "ha local"}, {"base_url", "https://ha.example"}}, std::nullopt},
        {"address of another scheme", {{"internal_url", "ftp://ha.local"}}, std::nullopt},
        {"empty name", {{"internal_url", "http://ha.local:8123"}, {"location_name", ""}}, Server{"", "http://ha.local:8123"}},
        // Text that is not UTF-8 could not be shown or printed as JSON.
        {"name that is not UTF-8", {{"internal_url", "http://ha.local:8123"}, {"location_name", "Casa \xff"}}, std::nullopt},
        {"address that is not UTF-8", {{"internal_url", "http://ha.local:8123/\xc3("}}, std::nullopt},
    };
    for (const auto &[label, txt, server] : cases) {
        SCOPED_TRACE(label);
        EXPECT_EQ(HomeAssistantDiscovery::server(announcing(txt)), server);
    }
}

TEST(HomeAssistantDiscovery, TheListHoldsEachServerOnceSortedByName)
{
    const auto servers = HomeAssistantDiscovery::servers({
        announcing({{"internal_url", "http://10.0.0.3:8123"}, {"location_name", "attic"}}),
        announcing({{"internal_url", "http://10.0.0.2:8123"}, {"location_name", "Zoo"}}),
        announcing({{"location_name", "Nowhere"}}),
        announcing({{"internal_url", "http://10.0.0.1:8123"}, {"location_name", "Attic"}}),
        announcing({{"internal_url", "http://10.0.0.2:8123"}, {"location_name", "Zoo"}}),
        announcing({{"internal_url", "http://10.0.0.4:8123"}, {"location_name", "Zoo"}}),
    });
    ASSERT_EQ(servers.size(), 4u);
    // Capitals sort before small letters, so "Attic" leads the list and "attic" comes after "Zoo".
    EXPECT_EQ(servers[0], (Server{"Attic", "http://10.0.0.1:8123"}));
    EXPECT_EQ(servers[1].name, "Zoo");
    EXPECT_EQ(servers[2].name, "Zoo");
    // The order of the two Zoo entries is left open; the test only needs both addresses to be
    // there.
    EXPECT_NE(servers[1].url, servers[2].url);
    EXPECT_EQ(servers[3], (Server{"attic", "http://10.0.0.3:8123"}));
}

// Announcements on the real avahi-daemon, named for this process so parallel tests never see each other's.
class HomeAssistantDiscoveryOnTheNetwork : public ::testing::Test {
protected:
    void announce(const std::string &location, const std::vector<std::string> &txt)
    {
        // The number of announcements held so far keeps instance names apart when locations
        // repeat: in process 4711 the first is "Domila HA 4711 0" and the next "Domila HA 4711 1".
        const std::string instance = "Domila HA " + std::to_string(getpid()) + " " + std::to_string(m_announcements.size());
        std::vector<std::string> all = txt;
        // An empty location leaves the entry out altogether. Such a server has no tag in its name,
        // so its address must end with m_path for ours() to find it.
        if (!location.empty())
            all.push_back("location_name=" + location + m_tag);
        m_announcements.push_back(std::make_unique<DnsSdAnnouncement>(
            DnsSdAnnouncement::Service{.name = instance, .type = HomeAssistantDiscovery::serviceType, .port = 8123, .txt = all}));
    }

    // Only this process's servers: those whose name or address carries its tag.
    [[nodiscard]] std::vector<Server> ours(const std::vector<Server> &servers) const
    {
        std::vector<Server> mine;
        for (const auto &server : servers) {
            // The " #" and "/test-" in front of the process id take part in the comparison, so
            // process 23 does not claim a name ending in " #123".
            if (server.name.ends_with(m_tag) || server.url.ends_with(m_path))
                mine.push_back(server);
        }
        return mine;
    }

    // Waits, up to a bound, until the discovery lists exactly the expected servers of this test.
    bool waitFor(const HomeAssistantDiscovery &discovery, const std::vector<Server> &expected)
    {
        std::unique_lock lock(m_mutex);
        // Whole lists are compared, so order, repeats and surplus servers of this test all count.
        // After 15 seconds the predicate's last result is returned, which gives the caller false
        // instead of a hang.
        return m_changed.wait_for(lock, 15s, [&] { return ours(discovery.servers()) == expected; });
    }

    HomeAssistantDiscovery::Callback callback()
    {
        // The lambda holds a pointer to the fixture. The tests keep their discovery as a local
        // variable, so it is destroyed before the fixture's members are.
        return [this](const std::vector<Server> &servers) {
            std::lock_guard lock(m_mutex);
            m_reported = ours(servers);
            m_changed.notify_all();
        };
    }

    const std::string m_tag = " #" + std::to_string(getpid());
    const std::string m_path = "/test-" + std::to_string(getpid());
    std::vector<std::unique_ptr<DnsSdAnnouncement>> m_announcements;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Server> m_reported;
};

TEST_F(HomeAssistantDiscoveryOnTheNetwork, ListsTheAnnouncedServersAndDropsThoseThatLeave)
{
    // Of the seven announcements four servers remain: Nowhere names no address, Broken has an
    // unusable internal one, and the last Zoo repeats the first, whose internal address wins over
    // its base address.
    announce("Zoo", {"internal_url=http://192.0.2.10:8123", "base_url=http://zoo.example:8123"});
    announce("Attic", {"base_url=http://192.0.2.11:8123"});
    announce("attic", {"internal_url=http://192.0.2.12:8123"});
    announce("Nowhere", {});
    announce("Broken", {"internal_url=not an address", "base_url=http://192.0.2.13:8123"});
    announce("", {"internal_url=http://192.0.2.14:8123" + m_path});
    announce("Zoo", {"internal_url=http://192.0.2.10:8123"});

    HomeAssistantDiscovery discovery(callback());
    discovery.start();
    // The server without a location is listed as "Home Assistant", not under its instance name,
    // which begins with "Domila HA".
    const std::vector<Server> expected{{"Attic" + m_tag, "http://192.0.2.11:8123"},
                                       {"Home Assistant", "http://192.0.2.14:8123" + m_path},
                                       {"Zoo" + m_tag, "http://192.0.2.10:8123"},
                                       {"attic" + m_tag, "http://192.0.2.12:8123"}};
    ASSERT_TRUE(waitFor(discovery, expected)) << ours(discovery.servers()).size();
    {
        std::lock_guard lock(m_mutex);
        EXPECT_EQ(m_reported, expected);
    }

    // Index 1 is "Attic", the second one announced, which sorts first and so is expected[0]. The
    // other three must stay in their order.
    m_announcements.erase(m_announcements.begin() + 1);
    EXPECT_TRUE(waitFor(discovery, {expected[1], expected[2], expected[3]}));
}

TEST_F(HomeAssistantDiscoveryOnTheNetwork, StartsOnceStopsKeepingItsListAndBrowsesAfreshWhenStartedAgain)
{
    announce("Kitchen", {"internal_url=http://192.0.2.20:8123"});
    HomeAssistantDiscovery discovery(callback());
    discovery.start();
    // Starting twice must act like starting once: Kitchen is still expected a single time.
    discovery.start();
    const std::vector<Server> first{{"Kitchen" + m_tag, "http://192.0.2.20:8123"}};
    ASSERT_TRUE(waitFor(discovery, first));

    discovery.stop();
    EXPECT_FALSE(discovery.browsing());
    announce("Garage", {"internal_url=http://192.0.2.21:8123"});
    // Once the network carries the new server, a stopped discovery still shows only what it had.
    bool announced = false;
    // A separate browse asks the network itself, since the stopped discovery cannot tell whether
    // Garage has arrived. Without this wait the next check could pass merely because the
    // announcement was still on its way.
    for (auto deadline = std::chrono::steady_clock::now() + 15s; !announced && std::chrono::steady_clock::now() < deadline;)
        announced = ours(HomeAssistantDiscovery::servers(browseFor(HomeAssistantDiscovery::serviceType, 500ms))).size() == 2;
    ASSERT_TRUE(announced);
    EXPECT_EQ(ours(discovery.servers()), first);

    discovery.start();
    EXPECT_TRUE(discovery.browsing());
    // The restarted discovery has to find Garage, announced while it was stopped, and sort it
    // ahead of Kitchen without listing Kitchen twice.
    EXPECT_TRUE(waitFor(discovery, {{"Garage" + m_tag, "http://192.0.2.21:8123"}, first[0]}));
}

TEST_F(HomeAssistantDiscoveryOnTheNetwork, TheCommandLinePrintsTheServersInTheDiscoverysOrder)
{
    announce("Zoo", {"internal_url=http://192.0.2.30:8123"});
    announce("Attic", {"base_url=http://192.0.2.31:8123"});
    // Left out of the list rather than spoiling it.
    announce("Broken", {"internal_url=http://192.0.2.32:8123", "location_name=Casa \xff\xfe"});

    std::vector<Server> printed;
    // A run browses for one second and may miss a server, so the tool is run again until both show
    // up or 20 seconds have passed.
    for (auto deadline = std::chrono::steady_clock::now() + 20s; printed.size() < 2 && std::chrono::steady_clock::now() < deadline;) {
        const auto run = test::runProcess(DOMILACTL_PATH, {"discover", "home-assistant", "--seconds", "1", "--json"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Clearing first keeps two partial runs from adding up to the two servers the loop waits
        // for.
        printed.clear();
        for (const auto &server : nlohmann::json::parse(run.out))
            printed.push_back({server.at("name"), server.at("url")});
        printed = ours(printed);
    }
    EXPECT_EQ(printed, (std::vector<Server>{{"Attic" + m_tag, "http://192.0.2.31:8123"}, {"Zoo" + m_tag, "http://192.0.2.30:8123"}}));

    const auto people = test::runProcess(DOMILACTL_PATH, {"discover", "home-assistant", "--seconds", "2"});
    // The line is searched for, not compared with the whole output, because other servers on the
    // network may be printed too.
    EXPECT_NE(people.out.find("Attic" + m_tag + "  http://192.0.2.31:8123\n"), std::string::npos) << people.out;
}

} // namespace
} // namespace domila
