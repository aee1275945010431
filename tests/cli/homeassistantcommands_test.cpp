/*
 * Runs domilactl as a child process against a fake Home Assistant server living in the test
 * process. A small shell script, named in BROWSER, plays the browser, so a whole sign-in runs
 * without a person. The child and the test share one private container: what a command saves
 * there, the test reads back through ConnectionStore. A test therefore prepares the fake and the
 * script first, then runs a command, then compares its exit code, its output, the requests the
 * fake recorded and the stored connections.
 */
#include "core/connections/connectionstore.h"
#include "core/oauth/oauthtokens.h"
#include "core/storage/settingssuite.h"
#include "connectors/homeassistant/fakehomeassistant.h"
#include "support/process.h"
#include "support/tempcontainer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace domila {
namespace {

using nlohmann::json;

// domilactl against a fake Home Assistant, with a browser that follows the sign-in page's redirect.
class HomeAssistantCommandsTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the server and the container's directory are
    // there to be used.
    HomeAssistantCommandsTest()
    {
        // Two entities, which is where the device counts of 2 in the tests below come from.
        m_server.setStates(json::array({{{"entity_id", "climate.bedroom"}, {"state", "cool"}, {"attributes", {{"friendly_name", "Bedroom AC"}}}},
                                        {{"entity_id", "media_player.tv"}, {"state", "off"}}}));
        // The script gets the sign-in address as $1. With -L curl goes on to wherever the page
        // redirects, which delivers the authorization code; without it the sign-in would never be
        // answered.
        useBrowser("exec curl -s -L -o /dev/null \"$1\"");
    }

    ~HomeAssistantCommandsTest() override
    {
        if (m_oldBrowser)
            setenv("BROWSER", m_oldBrowser->c_str(), 1);
        else
            unsetenv("BROWSER");
    }

    void useBrowser(const std::string &body)
    {
        if (!m_oldBrowser && std::getenv("BROWSER"))
            m_oldBrowser = std::getenv("BROWSER");
        // The counter gives each script a file of its own, browser-1, then browser-2, so a later
        // call does not overwrite an earlier script.
        const auto script = m_container.path() / ("browser-" + std::to_string(++m_scripts));
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete on disk before it is made executable and run.
        std::ofstream(script) << "#!/bin/sh\n" << body << '\n';
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        setenv("BROWSER", script.c_str(), 1);
    }

    test::ProcessResult run(const std::vector<std::string> &arguments, const std::string &input = {})
    {
        return test::runProcess(DOMILACTL_PATH, arguments, input);
    }

    // Counts the token requests of one grant type by searching their form-encoded bodies. Each
    // comparison yields a bool that adds 0 or 1.
    [[nodiscard]] std::size_t tokenRequests(const std::string &grant) const
    {
        std::size_t count = 0;
        for (const auto &request : m_server.requestsTo("/auth/token"))
            count += request.body.find("grant_type=" + grant) != std::string::npos;
        return count;
    }

    test::TempContainer m_container;
    test::FakeHomeAssistant m_server;
    std::optional<std::string> m_oldBrowser;
    int m_scripts = 0;
};

TEST_F(HomeAssistantCommandsTest, SignsInThroughTheBrowserTestsSavesAndLaterRenews)
{
    const auto signedIn = run({"connections", "sign-in", "--kind", "homeAssistant", "--url", m_server.baseURL()});
    ASSERT_EQ(signedIn.exitCode, 0) << signedIn.err;

    // The address is printed for people whose browser does not open by itself.
    const auto authorize = m_server.requestsTo("/auth/authorize");
    // The list is indexed from here on, so a wrong count has to end the test.
    ASSERT_EQ(authorize.size(), 1u);
    // The address goes to stderr, which leaves stdout with nothing but the new connection's id, as
    // compared below.
    EXPECT_NE(signedIn.err.find(m_server.baseURL() + authorize[0].target), std::string::npos) << signedIn.err;
    const auto connections = ConnectionStore::load();
    ASSERT_EQ(connections.size(), 1u);
    const ConnectionConfig &connection = connections[0];
    EXPECT_EQ(signedIn.out, connection.id.toString() + "\n");
    EXPECT_EQ(connection.kind, ConnectorKind::homeAssistant);
    // No name was given, so it is made from the host in the address, without the port.
    EXPECT_EQ(connection.name, "Home Assistant (127.0.0.1)");
    EXPECT_EQ(connection.settings.at("url"), m_server.baseURL());
    EXPECT_EQ(connection.secret, "access-1");
    EXPECT_EQ(connection.settings.at("refresh_token"), "refresh-1");
    // The port is not known to the test, so only the start is compared. The next check ties the
    // stored value to the one sent to the sign-in page; a renewal needs that same client.
    EXPECT_TRUE(connection.settings.at("client_id").starts_with("http://127.0.0.1:"));
    EXPECT_NE(authorize[0].target.find("client_id=" + connection.settings.at("client_id")), std::string::npos);
    EXPECT_FALSE(tokensDue(connection));
    // The connection was tested before it was saved: its devices were listed with the new token.
    ASSERT_EQ(m_server.requestsTo("/api/states").size(), 1u);
    EXPECT_EQ(m_server.requestsTo("/api/states")[0].headers.find("Authorization")->second, "Bearer access-1");

    const auto listed = run({"connections", "list", "--json"});
    // Neither token may show up in the listing, though both are stored with the connection.
    EXPECT_EQ(listed.out.find("refresh-1"), std::string::npos);
    EXPECT_EQ(listed.out.find("access-1"), std::string::npos);

    // Later, once the access token is about to expire, the next use renews it with the same client.
    ConnectionConfig expiring = connection;
    // An expiry at zero lies far in the past, so the next command finds the token due without the
    // test having to wait.
    expiring.settings["expires_at"] = "0.0";
    ConnectionStore::update(expiring);
    const auto devices = run({"--json", "devices"});
    ASSERT_EQ(devices.exitCode, 0) << devices.err;
    EXPECT_EQ(json::parse(devices.out)["devices"].size(), 2u);
    EXPECT_EQ(tokenRequests("refresh_token"), 1u);
    // The fake numbers its access tokens: the sign-in got access-1 and the renewal access-2.
    // Finding the second one here shows that the child wrote the renewed token back.
    EXPECT_EQ(ConnectionStore::load().at(0).secret, "access-2");
}

TEST_F(HomeAssistantCommandsTest, SigningInAgainKeepsTheConnectionAndItsName)
{
    // No token is given, and adding still succeeds: the connection exists first and is signed in
    // afterwards by its id.
    const auto added = run({"connections", "add", "--kind", "homeAssistant", "--name", "Cabin", "--setting", "url=" + m_server.baseURL()});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    const std::string id = added.out.substr(0, added.out.find('\n'));

    const auto again = run({"--json", "connections", "sign-in", id});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // With an id the sign-in updates that connection. Id and name stay as they were, and the two
    // devices are the entities set up in the constructor.
    EXPECT_EQ(json::parse(again.out), (json{{"id", id}, {"name", "Cabin"}, {"devices", 2}}));
    const auto connections = ConnectionStore::load();
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0].name, "Cabin");
    EXPECT_EQ(connections[0].secret, "access-1");
}

TEST_F(HomeAssistantCommandsTest, ASignInThatFailsSavesNothing)
{
    const auto typed = run({"connections", "sign-in", "--kind", "homeAssistant", "--url", "ftp://ha.local"});
    EXPECT_EQ(typed.exitCode, 1);
    // The whole of stderr is compared, so this also shows that no sign-in address was printed: the
    // input is turned down before that.
    EXPECT_EQ(typed.err, "Enter an address like http://homeassistant.local:8123\n");

    m_server.refuseAuthorization("access_denied");
    const auto refused = run({"connections", "sign-in", "--kind", "homeAssistant", "--url", m_server.baseURL()});
    EXPECT_EQ(refused.exitCode, 1);
    // The printed sign-in address comes first and differs from run to run, so only the end of the
    // output is compared.
    EXPECT_TRUE(refused.err.ends_with("\nHome Assistant did not return an authorization code.\n")) << refused.err;

    // This script fails without fetching anything, which must be reported at once rather than
    // waited out.
    useBrowser("exit 3");
    const auto noBrowser = run({"connections", "sign-in", "--kind", "homeAssistant", "--url", m_server.baseURL()});
    EXPECT_EQ(noBrowser.exitCode, 1);
    EXPECT_TRUE(noBrowser.err.ends_with("\nCould not open the sign-in window.\n")) << noBrowser.err;

    EXPECT_TRUE(ConnectionStore::load().empty());
    SettingsSuite suite;
    // An empty list could also be a saved empty list. The missing key shows that nothing was
    // written at all.
    EXPECT_FALSE(suite.value(ConnectionStore::key));
}

TEST_F(HomeAssistantCommandsTest, AConnectionThatCannotListItsDevicesIsNotSaved)
{
    // Only the API fails; tokens are still issued. The single authorization_code request counted
    // below proves that the sign-in itself went through and the listing stopped it.
    m_server.failApi(500, {{"message", "Database locked"}});
    const auto failed = run({"connections", "sign-in", "--kind", "homeAssistant", "--url", m_server.baseURL()});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.ends_with("\nHome Assistant responded 500. Database locked\n")) << failed.err;
    EXPECT_EQ(tokenRequests("authorization_code"), 1u);
    EXPECT_TRUE(ConnectionStore::load().empty());
}

TEST_F(HomeAssistantCommandsTest, CtrlCCancelsQuietly)
{
    // A "browser" that presses Ctrl-C on domilactl, which started it, instead of signing in.
    useBrowser("kill -INT $PPID");
    const auto cancelled = run({"connections", "sign-in", "--kind", "homeAssistant", "--url", m_server.baseURL()});
    // 130 is the shell's convention for a program ended by Ctrl-C: 128 plus 2, the number of
    // SIGINT.
    EXPECT_EQ(cancelled.exitCode, 130);
    EXPECT_EQ(cancelled.out, "");
    EXPECT_EQ(cancelled.err.find("cancel"), std::string::npos) << cancelled.err;
    // The interrupt came before any code was returned, so there was nothing to exchange.
    EXPECT_TRUE(m_server.requestsTo("/auth/token").empty());
    EXPECT_TRUE(ConnectionStore::load().empty());
}

TEST_F(HomeAssistantCommandsTest, ALongLivedTokenStillConnects)
{
    m_server.acceptToken("pasted-token");
    // The input ends in a newline, as a piped line does, while the fake was told to accept the
    // token without it.
    const auto added = run({"connections", "add", "--kind", "homeAssistant", "--setting", "url=" + m_server.baseURL(), "--secret-stdin"}, "pasted-token\n");
    ASSERT_EQ(added.exitCode, 0) << added.err;
    const auto devices = run({"--json", "devices"});
    ASSERT_EQ(devices.exitCode, 0) << devices.err;
    const auto listing = json::parse(devices.out);
    ASSERT_EQ(listing["devices"].size(), 2u);
    EXPECT_EQ(listing["devices"][0]["name"], "Bedroom AC");
    // A pasted token has no refresh token beside it and is used as it is, so the token address is
    // never called.
    EXPECT_TRUE(m_server.requestsTo("/auth/token").empty());
}

TEST_F(HomeAssistantCommandsTest, CoversAreListedAndMovedAndAGarageDoorIsNeverTheDefault)
{
    m_server.acceptToken("pasted-token");
    m_server.setStates(json::array({
        {{"entity_id", "cover.garage"}, {"state", "closed"}, {"attributes", {{"friendly_name", "Garage"}, {"device_class", "garage"}}}},
        {{"entity_id", "cover.blind"}, {"state", "open"}, {"attributes", {{"friendly_name", "Blind"}, {"supported_features", 15}}}},
        {{"entity_id", "scene.evening"}, {"state", "unknown"}, {"attributes", {{"friendly_name", "Evening"}}}},
    }));
    const auto added = run({"connections", "add", "--kind", "homeAssistant", "--setting", "url=" + m_server.baseURL(), "--secret-stdin"}, "pasted-token\n");
    ASSERT_EQ(added.exitCode, 0) << added.err;
    // Ids on the command line are the connection's id, "::" and the entity's own id.
    const std::string prefix = added.out.substr(0, added.out.find('\n')) + "::";

    const auto covers = json::parse(run({"entities", "covers", "--json"}).out);
    ASSERT_EQ(covers.size(), 2u);
    // The garage is listed first, as in the states above, so the default below is not simply the
    // first cover.
    EXPECT_EQ(covers[0], (json{{"id", prefix + "cover.garage"}, {"name", "Garage"}}));
    EXPECT_EQ(json::parse(run({"entities", "covers", "--default", "--json"}).out)["name"], "Blind");
    EXPECT_EQ(json::parse(run({"entities", "scenes", "--json"}).out)[0]["name"], "Evening");

    const auto refused = run({"set-cover-position", "--device", prefix + "cover.blind", "--position", "140"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "Position out of range 0\u2013100%.\n");
    // The range is checked before anything is sent: 140 never reaches the service, and the 40 that
    // follows is the one request counted below.
    EXPECT_TRUE(m_server.requestsTo("/api/services/cover/set_cover_position").empty());
    EXPECT_EQ(run({"set-cover-position", "--device", prefix + "cover.blind", "--position", "40"}).exitCode, 0);
    // The garage door is only kept from being the default; named outright, it opens.
    EXPECT_EQ(run({"open-cover", "--device", prefix + "cover.garage"}).exitCode, 0);
    EXPECT_EQ(run({"activate", "--device", prefix + "scene.evening"}).exitCode, 0);
    ASSERT_EQ(m_server.requestsTo("/api/services/cover/set_cover_position").size(), 1u);
    // The service gets the entity's own id, without the connection prefix, and the position as a
    // number.
    EXPECT_EQ(json::parse(m_server.requestsTo("/api/services/cover/set_cover_position")[0].body),
              (json{{"entity_id", "cover.blind"}, {"position", 40}}));
    EXPECT_EQ(m_server.requestsTo("/api/services/cover/open_cover").size(), 1u);
    EXPECT_EQ(m_server.requestsTo("/api/services/scene/turn_on").size(), 1u);
    EXPECT_EQ(run({"set-power", "--device", prefix + "cover.garage", "--value", "on"}).err, "Cover isn\u2019t supported by this device.\n");
}

TEST_F(HomeAssistantCommandsTest, OnlyKindsThatSignInThroughTheBrowserAreOffered)
{
    const auto demo = run({"connections", "sign-in", "--kind", "simulated"});
    // Exit code 2 marks a command line that makes no sense, here a kind without a browser sign-in
    // and then neither kind nor id. A well-formed id that is not stored is an ordinary failure, 1.
    EXPECT_EQ(demo.exitCode, 2);
    const auto neither = run({"connections", "sign-in"});
    EXPECT_EQ(neither.exitCode, 2);
    const auto unknown = run({"connections", "sign-in", "5B0F6C2E-1D1A-4E43-9F1B-9A3C2B7C0D11"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err, "Connection not found.\n");
}

} // namespace
} // namespace domila
