/*
 * Checks when a SmartThings access token is due for renewal and how it is renewed against a fake
 * token endpoint. freshSmartThingsToken() gets a copy of a connection and either hands out its
 * secret or renews it and writes the result to ConnectionStore. The store is what threads and
 * processes share, so a caller's copy may be older than the stored record. The fixture therefore
 * keeps m_connection at its expired state while the store moves on, and the tests count renewals
 * at the fake.
 */
#include "core/connections/connectionstore.h"
#include "core/connectors/smartthings/smartthingstoken.h"
#include "core/oauth/oauthtokens.h"
#include "core/storage/settingssuite.h"
#include "support/errortext.h"
#include "connectors/smartthings/fakesmartthings.h"
#include "support/process.h"
#include "support/samples.h"
#include "support/scopedenvironment.h"
#include "support/tempcontainer.h"

#include <gtest/gtest.h>

#include <future>

namespace domila {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// These four settings together make a token renewable. The access token is not among them: it
// travels as the secret of the connection.
std::map<std::string, std::string> signedIn(const std::string &refreshToken, const std::string &expiresAt)
{
    return {{"client_id", test::FakeSmartThings::clientId},
            {"client_secret", test::FakeSmartThings::clientSecret},
            {"refresh_token", refreshToken},
            {"expires_at", expiresAt}};
}

TEST(SmartThingsToken, TokensAreDueFiveMinutesBeforeTheirExpiryWhenTheyCanBeRenewed)
{
    // One instant serves both for writing the expiry and for the check, so the time the test takes
    // cannot move a case across the limit. With 301 seconds left the token is one second outside
    // the 300 second window, with 299 one second inside.
    const auto now = std::chrono::system_clock::now();
    // The expiry is set to now, which would be due if all settings were present. A false result
    // therefore comes from the missing key alone.
    auto without = [&](const char *key) {
        auto settings = signedIn("r", expiryText(now));
        settings.erase(key);
        return settings;
    };
    const struct {
        const char *label;
        std::map<std::string, std::string> settings;
        bool due;
    } cases[] = {
        {"301 seconds ahead", signedIn("r", expiryText(now + 301s)), false},
        {"299 seconds ahead", signedIn("r", expiryText(now + 299s)), true},
        {"long past", signedIn("r", "0.0"), true},
        {"without client secret", without("client_secret"), false},
        {"without client id", without("client_id"), false},
        {"without refresh token", without("refresh_token"), false},
        {"expiry that is no number", signedIn("r", "tomorrow"), false},
    };
    for (const auto &[label, settings, due] : cases) {
        SCOPED_TRACE(label);
        EXPECT_EQ(smartThingsTokenDue(test::connection(ConnectorKind::smartThings, "ST", settings, "t"), now), due);
    }
}

class FreshSmartThingsTokenTest : public ::testing::Test {
protected:
    FreshSmartThingsTokenTest()
    {
        // Signed in with access-1 and refresh-1, the access token expired since.
        (void)m_fake.signIn();
        // The expiry "0.0" lies long in the past, so the first request for a token has to renew.
        m_connection = test::connection(ConnectorKind::smartThings, "Flat", signedIn("refresh-1", "0.0"), "access-1");
        ConnectionStore::save({m_connection});
    }

    // Counts only refresh grants, so other requests to the same path do not disturb the number.
    // Each comparison adds 0 or 1.
    [[nodiscard]] std::size_t renewals() const
    {
        std::size_t count = 0;
        for (const auto &request : m_fake.requestsTo("/oauth/token"))
            count += request.body.find("grant_type=refresh_token") != std::string::npos;
        return count;
    }

    test::TempContainer m_container;
    // Both URLs below are taken from m_fake during initialisation, so it must be declared before
    // them.
    test::FakeSmartThings m_fake;
    test::ScopedEnvironment m_api{"DOMILA_SMARTTHINGS_API_URL", m_fake.apiURL()};
    test::ScopedEnvironment m_auth{"DOMILA_SMARTTHINGS_AUTH_URL", m_fake.tokenURL()};
    ConnectionConfig m_connection;
};

TEST_F(FreshSmartThingsTokenTest, AnExpiredTokenIsRenewedAndTheNewRefreshTokenStored)
{
    EXPECT_EQ(freshSmartThingsToken(m_connection), "access-2");

    ASSERT_EQ(renewals(), 1u);
    const auto request = m_fake.requestsTo("/oauth/token").at(0);
    // The body names the client id but does not contain the client secret.
    EXPECT_EQ(request.body, "grant_type=refresh_token&refresh_token=refresh-1&client_id=domila-client");
    // Read back from the store, because m_connection still holds the old tokens after the call.
    const ConnectionConfig stored = ConnectionStore::load().at(0);
    EXPECT_EQ(stored.secret, "access-2");
    EXPECT_EQ(stored.settings.at("refresh_token"), "refresh-2");
    EXPECT_EQ(stored.settings.at("client_secret"), test::FakeSmartThings::clientSecret);
    EXPECT_FALSE(smartThingsTokenDue(stored));
    // The refresh token and the client secret stay with the other secrets, out of the shared settings.
    SettingsSuite suite;
    const std::string shared = *suite.value(ConnectionStore::key);
    EXPECT_EQ(shared.find("refresh-2"), std::string::npos);
    EXPECT_EQ(shared.find(test::FakeSmartThings::clientSecret), std::string::npos);

    // A provider still holding the old copy takes the stored renewal instead of spending refresh-1 again.
    EXPECT_EQ(freshSmartThingsToken(m_connection), "access-2");
    EXPECT_EQ(renewals(), 1u);
}

TEST_F(FreshSmartThingsTokenTest, TokensThatAreNotDueOrCannotBeRenewedAreHandedOutAsTheyAre)
{
    // The changes go into copies, while the stored record stays expired.
    ConnectionConfig fresh = m_connection;
    fresh.settings["expires_at"] = expiryText(std::chrono::system_clock::now() + 301s);
    EXPECT_EQ(freshSmartThingsToken(fresh), "access-1");
    // This token has expired, but without the client secret it cannot be renewed, so it is handed
    // out anyway and no error is raised.
    ConnectionConfig noSecret = m_connection;
    noSecret.settings.erase("client_secret");
    EXPECT_EQ(freshSmartThingsToken(noSecret), "access-1");
    EXPECT_EQ(freshSmartThingsToken(test::connection(ConnectorKind::smartThings, "Flat", {}, "personal")), "personal");
    EXPECT_EQ(renewals(), 0u);
    // A secret that is absent and one that is empty end in the same message.
    for (const std::optional<std::string> &secret : {std::optional<std::string>(), std::optional<std::string>("")}) {
        EXPECT_EQ(test::errorText([&] { (void)freshSmartThingsToken(test::connection(ConnectorKind::smartThings, "Attic", {}, secret)); }),
                  "Attic: SmartThings token missing.");
    }
}

TEST_F(FreshSmartThingsTokenTest, AFailedRenewalLeavesTheStoredRecordForTheNextTry)
{
    ConnectionConfig spent = m_connection;
    // The fake does not accept this refresh token and answers invalid_grant.
    spent.settings["refresh_token"] = "refresh-0";
    ConnectionStore::save({spent});
    EXPECT_EQ(test::errorText([&] { (void)freshSmartThingsToken(spent); }), "SmartThings sign-in failed: invalid_grant");
    // Compares the whole record, so neither the secret nor the settings may change when a renewal
    // fails.
    EXPECT_EQ(ConnectionStore::load(), std::vector{spent});
}

TEST_F(FreshSmartThingsTokenTest, ThreadsThatFindTheSameExpiredTokenRenewItOnce)
{
    // Holds the first renewal open for 300 ms so that the other threads arrive while it is still
    // running.
    m_fake.setTokenDelay(300ms);
    std::vector<std::future<std::string>> tokens;
    // The async policy forces real threads. Deferred tasks would run one after another inside
    // get() and never overlap. Three of the four have to end up with the token that the fourth one
    // obtained.
    for (int i = 0; i < 4; ++i)
        tokens.push_back(std::async(std::launch::async, [this] { return freshSmartThingsToken(m_connection); }));
    for (auto &token : tokens)
        EXPECT_EQ(token.get(), "access-2");
    EXPECT_EQ(renewals(), 1u);
}

TEST_F(FreshSmartThingsTokenTest, TwoProcessesRenewingAtOnceLeaveTheConnectionSignedIn)
{
    m_fake.setTokenDelay(300ms);
    // The child processes know the connection only from the store, so the single renewal counted
    // below has to be coordinated across processes, not just between threads.
    for (const auto &result : test::runProcessesAtOnce(DOMILACTL_PATH, {"--json", "devices"}, 2)) {
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(Json::parse(result.out)["devices"].size(), 5u) << result.out;
    }
    EXPECT_EQ(renewals(), 1u);
    for (const auto &request : m_fake.requestsTo("/v1/devices"))
        EXPECT_EQ(request.headers.find("Authorization")->second, "Bearer access-2");

    // Still signed in: the stored refresh token is the one SmartThings accepts next.
    ConnectionConfig stored = ConnectionStore::load().at(0);
    EXPECT_EQ(stored.settings.at("refresh_token"), m_fake.lastRefreshToken());
    // Expiring the stored record makes the next process renew with the refresh token left by the
    // first round. It gets access-3 only if that token is still accepted.
    stored.settings["expires_at"] = "0.0";
    ConnectionStore::update(stored);
    const auto later = test::runProcess(DOMILACTL_PATH, {"--json", "devices"});
    ASSERT_EQ(later.exitCode, 0) << later.err;
    EXPECT_EQ(ConnectionStore::load().at(0).secret, "access-3");
}

} // namespace
} // namespace domila
