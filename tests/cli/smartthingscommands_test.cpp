/*
 * Runs domilactl as a child process against a fake SmartThings service and checks both ways to
 * connect: the browser sign-in and a pasted personal token. Environment overrides give the child
 * the fake's addresses, the program's registration and a script for a browser. The sign-in code
 * comes back either through a second domilactl started with handle-url or straight to a loopback
 * address. Tests change the overrides before they run a command, because the child takes its
 * environment when it starts.
 */
#include "core/connections/connectionstore.h"
#include "core/connectors/smartthings/smartthingstoken.h"
#include "core/oauth/oauthtokens.h"
#include "core/storage/settingssuite.h"
#include "connectors/smartthings/fakesmartthings.h"
#include "support/process.h"
#include "support/scopedenvironment.h"
#include "support/tempcontainer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace domila {
namespace {

using nlohmann::json;

// Names under .invalid never resolve, so this page cannot be loaded; the script only reads the
// address from the redirect.
constexpr const char *relayPage = "https://relay.invalid/auth/smartthings";

// A port nobody listens on now, for a loopback redirect address.
int freePort()
{
    // Binding with port 0, left by the zeroed address, lets the system pick a free port, and
    // getsockname then tells which. The socket is closed again so that domilactl can listen there
    // itself.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // getsockname reads the buffer's size from this variable and writes the used size back, so it
    // has to be set beforehand.
    socklen_t length = sizeof address;
    (void)::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
    (void)::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);
    ::close(listener);
    return ntohs(address.sin_port);
}

// domilactl against a fake SmartThings. The browser is a script: it follows the sign-in page to the
// relay page's address and, playing the relay page, hands the "domila:" address to domilactl as the desktop would.
class SmartThingsCommandsTest : public ::testing::Test {
protected:
    SmartThingsCommandsTest()
    {
        useBrowser("relay=$(curl -s -o /dev/null -w '%{redirect_url}' \"$1\")\n"
                   "exec " + std::string(DOMILACTL_PATH) + " handle-url \"domila://auth/smartthings?${relay#*\\?}\"");
    }

    // The old override is destroyed before the new one is made, so two of them never hold the same
    // variable at once and cannot be undone in the wrong order.
    static void replace(std::optional<test::ScopedEnvironment> &setting, const char *name, const char *value)
    {
        setting.reset();
        setting.emplace(name, value);
    }

    void useBrowser(const std::string &body)
    {
        const auto script = m_container.path() / ("browser-" + std::to_string(++m_scripts));
        std::ofstream(script) << "#!/bin/sh\n" << body << '\n';
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // emplace destroys the override it held before it makes the new one, so calling this again
        // in a test switches browsers cleanly.
        m_browser.emplace("BROWSER", script.string());
    }

    static test::ProcessResult run(const std::vector<std::string> &arguments, const std::string &input = {})
    {
        return test::runProcess(DOMILACTL_PATH, arguments, input);
    }

    // Expects exactly one stored connection, so the store must be empty before the sign-in. An
    // ASSERT in here only leaves this helper; the lines after the call in the test still run.
    void expectSignedIn(const test::ProcessResult &result)
    {
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const auto connections = ConnectionStore::load();
        ASSERT_EQ(connections.size(), 1u);
        const ConnectionConfig &connection = connections[0];
        EXPECT_EQ(result.out, connection.id.toString() + "\n");
        EXPECT_EQ(connection.kind, ConnectorKind::smartThings);
        EXPECT_EQ(connection.secret, "access-1");
        EXPECT_EQ(connection.settings.at("refresh_token"), "refresh-1");
        EXPECT_EQ(connection.settings.at("client_id"), test::FakeSmartThings::clientId);
        EXPECT_EQ(connection.settings.at("client_secret"), test::FakeSmartThings::clientSecret);
        // The stored expiry must lie far enough ahead, or the next command would renew a token it
        // had just received.
        EXPECT_FALSE(smartThingsTokenDue(connection));
        // Tested before it was saved: its devices were listed with the new token.
        ASSERT_FALSE(m_fake.requestsTo("/v1/devices").empty());
        EXPECT_EQ(m_fake.requestsTo("/v1/devices")[0].headers.find("Authorization")->second, "Bearer access-1");
        SettingsSuite suite;
        // The connection was loaded above, so the key has a value. That raw value must not contain
        // the client secret, although load() returns it among the settings.
        EXPECT_EQ(suite.value(ConnectionStore::key)->find(test::FakeSmartThings::clientSecret), std::string::npos);
    }

    // The container and the fake come first because the overrides below are built from their paths
    // and addresses. Destruction runs the other way, so the overrides end while both still exist.
    test::TempContainer m_container;
    test::FakeSmartThings m_fake;
    test::ScopedEnvironment m_api{"DOMILA_SMARTTHINGS_API_URL", m_fake.apiURL()};
    test::ScopedEnvironment m_auth{"DOMILA_SMARTTHINGS_AUTH_URL", m_fake.tokenURL()};
    test::ScopedEnvironment m_runtime{"XDG_RUNTIME_DIR", m_container.path().string()};
    // The program can also be set up in domila/domila.conf; this keeps the configuration of
    // whoever runs the tests out of them.
    test::ScopedEnvironment m_config{"XDG_CONFIG_HOME", m_container.path().string()};
    test::ScopedEnvironment m_clientId{"DOMILA_SMARTTHINGS_CLIENT_ID", test::FakeSmartThings::clientId};
    // Optional, like the two after it, so that a test can replace the value or take it away.
    std::optional<test::ScopedEnvironment> m_clientSecret{std::in_place, "DOMILA_SMARTTHINGS_CLIENT_SECRET", test::FakeSmartThings::clientSecret};
    std::optional<test::ScopedEnvironment> m_redirect{std::in_place, "DOMILA_SMARTTHINGS_REDIRECT_URL", relayPage};
    std::optional<test::ScopedEnvironment> m_browser;
    int m_scripts = 0;
};

TEST_F(SmartThingsCommandsTest, SignsInThroughTheRelayPageAndTheDomilaScheme)
{
    const auto result = run({"connections", "sign-in", "--kind", "smartThings"});
    expectSignedIn(result);
    const auto authorize = m_fake.requestsTo("/oauth/authorize");
    ASSERT_EQ(authorize.size(), 1u);
    EXPECT_NE(result.err.find(m_fake.baseURL() + authorize[0].target), std::string::npos) << result.err;
    // The fake receives the redirect address without percent-encoding, so it can be searched for
    // as written.
    EXPECT_NE(authorize[0].target.find("redirect_uri=" + std::string(relayPage)), std::string::npos);
    // The code went back with the redirect address it was issued for.
    const auto exchange = m_fake.requestsTo("/oauth/token").at(0);
    EXPECT_NE(exchange.body.find("redirect_uri=" + std::string(relayPage)), std::string::npos) << exchange.body;
}

TEST_F(SmartThingsCommandsTest, ALoopbackRedirectIsCaughtWithoutARelayPage)
{
    const std::string redirect = "http://127.0.0.1:" + std::to_string(freePort()) + "/smartthings/callback";
    replace(m_redirect, "DOMILA_SMARTTHINGS_REDIRECT_URL", redirect.c_str());
    // This browser follows the redirect itself, straight to the port on which the waiting
    // domilactl listens; handle-url plays no part. With -f curl also fails on an error page.
    useBrowser("exec curl -s -f -L -o /dev/null \"$1\"");
    expectSignedIn(run({"connections", "sign-in", "--kind", "smartThings"}));
    EXPECT_NE(m_fake.requestsTo("/oauth/token").at(0).body.find("redirect_uri=" + redirect), std::string::npos);
}

TEST_F(SmartThingsCommandsTest, WithoutTheProgramsRegistrationSignInSaysHowToSetItUp)
{
    // One missing value is enough: id and secret are still set, yet the message explains all
    // three, the configuration file and the personal token as the other way.
    m_redirect.reset();
    const auto result = run({"connections", "sign-in", "--kind", "smartThings"});
    EXPECT_EQ(result.exitCode, 1);
    for (const char *needed : {"DOMILA_SMARTTHINGS_CLIENT_ID", "DOMILA_SMARTTHINGS_CLIENT_SECRET", "DOMILA_SMARTTHINGS_REDIRECT_URL",
                               "domila/domila.conf", "https://account.smartthings.com/tokens", "--secret-stdin"})
        EXPECT_NE(result.err.find(needed), std::string::npos) << needed << " in " << result.err;
    // The check comes before any traffic, so not even the sign-in page was asked for.
    EXPECT_TRUE(m_fake.requests().empty());
    EXPECT_TRUE(ConnectionStore::load().empty());
}

TEST_F(SmartThingsCommandsTest, APersonalTokenIsTrimmedAndCheckedAsPasted)
{
    // Space around the token is removed, space inside it is refused, and input of nothing but
    // space counts as no token. An empty stored value marks the cases that must fail.
    const struct {
        const char *pasted;
        std::optional<std::string> stored;
    } cases[] = {
        {"  personal-token\n", "personal-token"},
        {"two words", std::nullopt},
        {" \n", std::nullopt},
    };
    for (const auto &[pasted, stored] : cases) {
        SCOPED_TRACE(pasted);
        // Each case starts with an empty store; otherwise the token saved by the first would spoil
        // the counts of the next two.
        ConnectionStore::save({});
        const auto result = run({"connections", "add", "--kind", "smartThings", "--secret-stdin"}, pasted);
        const auto connections = ConnectionStore::load();
        if (!stored) {
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_EQ(result.err, "Copy the token on the SmartThings page first.\n");
            EXPECT_TRUE(connections.empty());
            continue;
        }
        ASSERT_EQ(result.exitCode, 0) << result.err;
        ASSERT_EQ(connections.size(), 1u);
        // Compares a string with an optional, which is equal only if the optional holds that very
        // text.
        EXPECT_EQ(connections[0].secret, stored);
        const auto devices = run({"--json", "devices"});
        ASSERT_EQ(devices.exitCode, 0) << devices.err;
        // The fake offers five devices; listing them shows that the trimmed token is accepted.
        EXPECT_EQ(json::parse(devices.out)["devices"].size(), 5u);
    }
}

TEST_F(SmartThingsCommandsTest, ASignInThatFailsSavesNothing)
{
    // The browser part still succeeds with a wrong secret. The refusal comes when the code is
    // exchanged, and the service's own words end the message.
    replace(m_clientSecret, "DOMILA_SMARTTHINGS_CLIENT_SECRET", "wrong");
    const auto refused = run({"connections", "sign-in", "--kind", "smartThings"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.ends_with("\nSmartThings sign-in failed: Bad client credentials\n")) << refused.err;

    // The secret is still wrong here, but the sign-in ends at the browser and never gets to use
    // it.
    useBrowser("exit 3");
    const auto noBrowser = run({"connections", "sign-in", "--kind", "smartThings"});
    EXPECT_EQ(noBrowser.exitCode, 1);
    EXPECT_TRUE(noBrowser.err.ends_with("\nCould not open the sign-in window.\n")) << noBrowser.err;
    EXPECT_TRUE(ConnectionStore::load().empty());
}

} // namespace
} // namespace domila
