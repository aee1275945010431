/*
 * Checks when OAuth tokens count as due, how they are written into a connection, and how a Home
 * Assistant connection gets a token that works. The OAuthTokens tests cover the pure functions.
 * The fixture signs in at a fake server, stores a connection whose access token has expired, and
 * lets the tests ask for a fresh one. They then look at three places: the token returned, the
 * stored record, and the number of renewals the fake has seen. That number shows whether callers
 * holding the same old copy, threads and processes included, share one renewal.
 */
#include "core/connections/connectionstore.h"
#include "core/connectors/homeassistant/homeassistanttoken.h"
#include "core/model/domilaerror.h"
#include "core/oauth/oauthtokens.h"
#include "core/storage/settingssuite.h"
#include "connectors/homeassistant/fakehomeassistant.h"
#include "support/process.h"
#include "support/samples.h"
#include "support/tempcontainer.h"

#include <gtest/gtest.h>

#include <future>

namespace domila {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

std::string secondsFromNow(std::chrono::seconds offset)
{
    return expiryText(std::chrono::system_clock::now() + offset);
}

// A token is due only if it has a refresh token and a readable expiry less than a minute ahead. A
// pasted token has nothing to renew it with, so even an expiry of 0.0 does not make it due, and
// text such as "0.0s" counts as no expiry at all.
TEST(OAuthTokens, TokensAreDueWithinAMinuteOfTheirExpiry)
{
    // The same instant builds the expiry texts and is passed to tokensDue, so a slow run cannot
    // shift the 59 and 61 second cases across the limit.
    const auto now = std::chrono::system_clock::now();
    const struct {
        const char *label;
        std::map<std::string, std::string> settings;
        bool due;
    } cases[] = {
        {"61 seconds ahead", {{"refresh_token", "r"}, {"expires_at", expiryText(now + 61s)}}, false},
        {"59 seconds ahead", {{"refresh_token", "r"}, {"expires_at", expiryText(now + 59s)}}, true},
        {"long past", {{"refresh_token", "r"}, {"expires_at", "0.0"}}, true},
        {"pasted token", {{"expires_at", "0.0"}}, false},
        {"no expiry", {{"refresh_token", "r"}}, false},
        {"expiry that is no number", {{"refresh_token", "r"}, {"expires_at", "soon"}}, false},
        {"expiry with trailing text", {{"refresh_token", "r"}, {"expires_at", "0.0s"}}, false},
    };
    for (const auto &[label, settings, due] : cases) {
        SCOPED_TRACE(label);
        EXPECT_EQ(tokensDue(test::connection(ConnectorKind::homeAssistant, "Home", settings, "t"), now), due);
    }
}

// A whole second still gets its ".0", and reading accepts exponent notation as well.
TEST(OAuthTokens, ExpiryIsWrittenAsADoubleWithItsFraction)
{
    const auto whole = std::chrono::system_clock::time_point(1718000000s);
    EXPECT_EQ(expiryText(whole), "1718000000.0");
    // Only the first digit of the fraction is fixed as text; the value is compared after parsing,
    // with a small tolerance, so the number of digits written may vary.
    const std::string quarter = expiryText(whole + 250ms);
    EXPECT_TRUE(quarter.starts_with("1718000000.2")) << quarter;
    EXPECT_NEAR(expirySeconds(quarter).value_or(0), 1718000000.25, 1e-6);
    EXPECT_EQ(expirySeconds("1.718e9"), 1718000000.0);
}

// Without a new refresh token the old one is erased, not kept. The expiry is added and unrelated
// settings such as the url stay.
TEST(OAuthTokens, ApplyingTokensReplacesOrRemovesTheRefreshToken)
{
    ConnectionConfig connection = test::connection(ConnectorKind::homeAssistant, "Home", {{"refresh_token", "old"}, {"url", "http://h"}}, "a0");
    const auto expiry = std::chrono::system_clock::time_point(1718000000s);
    applyTokens(connection, {"a1", std::nullopt, expiry});
    EXPECT_EQ(connection.secret, "a1");
    EXPECT_EQ(connection.settings, (std::map<std::string, std::string>{{"expires_at", "1718000000.0"}, {"url", "http://h"}}));
}

class FreshHomeAssistantTokenTest : public ::testing::Test {
protected:
    FreshHomeAssistantTokenTest()
    {
        // A signed-in connection as the browser sign-in leaves it, with its access token expired.
        const std::string address = signInAtFake();
        // The expiry of 0.0 makes the token due from the start. The refresh token must be one the
        // fake has issued, which is why the sign-in runs first.
        m_connection = test::connection(ConnectorKind::homeAssistant, "Home",
                                        {{"url", m_server.baseURL()}, {"client_id", address}, {"refresh_token", "refresh-1"}, {"expires_at", "0.0"}},
                                        "access-1");
        // The connection now exists twice, in the store and in m_connection. Tests change one or
        // the other to play a caller with an outdated copy.
        ConnectionStore::save({m_connection});
    }

    // Lets the fake issue a refresh token to a client id, as a real sign-in would.
    std::string signInAtFake()
    {
        const std::string clientId = "http://127.0.0.1:9/";
        httplib::Client client("127.0.0.1", std::stoi(m_server.baseURL().substr(m_server.baseURL().rfind(':') + 1)));
        // The client does not follow the redirect, so nothing has to listen at the redirect
        // address; the code is read from the Location header.
        const auto redirect = client.Get("/auth/authorize?response_type=code&client_id=" + clientId + "&redirect_uri=" + clientId + "cb&state=S");
        const std::string location = redirect->get_header_value("Location");
        const std::string code = location.substr(location.find("code=") + 5, location.find('&') - location.find("code=") - 5);
        (void)client.Post("/auth/token", "grant_type=authorization_code&code=" + code + "&client_id=" + clientId, "application/x-www-form-urlencoded");
        return clientId;
    }

    // The sign-in in the constructor also posts to /auth/token, with another grant type, so
    // counting all requests there would be one too many.
    [[nodiscard]] std::vector<test::RecordedRequest> refreshes() const
    {
        std::vector<test::RecordedRequest> found;
        for (auto &request : m_server.requestsTo("/auth/token")) {
            if (request.body.find("grant_type=refresh_token") != std::string::npos)
                found.push_back(request);
        }
        return found;
    }

    // Declared first, so it is set up before the constructor saves the connection and torn down
    // after the other members.
    test::TempContainer m_container;
    test::FakeHomeAssistant m_server;
    ConnectionConfig m_connection;
};

TEST_F(FreshHomeAssistantTokenTest, AnExpiredTokenIsRenewedWithTheSignedInClientAndStored)
{
    const std::string token = freshHomeAssistantToken(m_connection, m_server.baseURL());

    EXPECT_EQ(token, "access-2");
    ASSERT_EQ(refreshes().size(), 1u);
    // The refresh token belongs to the client id that signed in; another id is refused, as a later
    // test shows.
    EXPECT_NE(refreshes()[0].body.find("client_id=http://127.0.0.1:9/"), std::string::npos);
    const ConnectionConfig stored = ConnectionStore::load().at(0);
    EXPECT_EQ(stored.secret, "access-2");
    EXPECT_EQ(stored.settings.at("refresh_token"), "refresh-1");
    EXPECT_FALSE(tokensDue(stored));
    // Compared as numbers, with the limit at 1700 seconds to leave room for the time the test
    // itself takes.
    EXPECT_GT(*expirySeconds(stored.settings.at("expires_at")), *expirySeconds(secondsFromNow(1700s)));
    // The refresh token stays with the other secrets, out of the shared settings.
    SettingsSuite suite;
    EXPECT_EQ(suite.value(ConnectionStore::key)->find("refresh-1"), std::string::npos);

    // Connectors built later read the renewed record: nothing more is renewed.
    EXPECT_EQ(freshHomeAssistantToken(stored, m_server.baseURL()), "access-2");
    // A provider still holding the old copy takes the stored renewal instead of renewing again.
    EXPECT_EQ(freshHomeAssistantToken(m_connection, m_server.baseURL()), "access-2");
    // Still one, after two more calls: neither the stored record nor the outdated copy caused
    // another renewal.
    EXPECT_EQ(refreshes().size(), 1u);
}

TEST_F(FreshHomeAssistantTokenTest, ATokenThatIsNotDueIsHandedOutAsItIs)
{
    // 61 seconds is just outside the minute in which a token is due. Only the caller's copy
    // changes; the stored one remains expired.
    m_connection.settings["expires_at"] = secondsFromNow(61s);
    EXPECT_EQ(freshHomeAssistantToken(m_connection, m_server.baseURL()), "access-1");
    ConnectionConfig pasted = test::connection(ConnectorKind::homeAssistant, "Home", {{"url", m_server.baseURL()}}, "long-lived");
    EXPECT_EQ(freshHomeAssistantToken(pasted, m_server.baseURL()), "long-lived");
    EXPECT_TRUE(refreshes().empty());
}

TEST_F(FreshHomeAssistantTokenTest, WithoutAnyTokenTheConnectionSaysSo)
{
    // A missing secret and an empty one must end in the same message, which names the connection.
    for (const std::optional<std::string> &secret : {std::optional<std::string>(), std::optional<std::string>("")}) {
        const ConnectionConfig empty = test::connection(ConnectorKind::homeAssistant, "Attic", {{"url", m_server.baseURL()}}, secret);
        try {
            (void)freshHomeAssistantToken(empty, m_server.baseURL());
            // Reached only when nothing was thrown; without it the test would pass silently in
            // that case.
            ADD_FAILURE() << "a connection without a token cannot hand one out";
        } catch (const DomilaError &failure) {
            EXPECT_STREQ(failure.what(), "Attic: Home Assistant token missing.");
        }
    }
}

TEST_F(FreshHomeAssistantTokenTest, AFailedRenewalLeavesTheStoredRecordForTheNextTry)
{
    // The sign-in used port 9, so this client id does not match the refresh token. The changed
    // record is saved too, so that the comparison at the end covers every field.
    m_connection.settings["client_id"] = "http://127.0.0.1:10/";
    ConnectionStore::save({m_connection});
    try {
        (void)freshHomeAssistantToken(m_connection, m_server.baseURL());
        ADD_FAILURE() << "a refresh token used with another client id must be refused";
    } catch (const DomilaError &failure) {
        EXPECT_STREQ(failure.what(), "Home Assistant sign-in failed: invalid_grant");
    }
    EXPECT_EQ(ConnectionStore::load(), std::vector{m_connection});
}

TEST_F(FreshHomeAssistantTokenTest, ARemovedConnectionStillGetsATokenButIsNotStoredAgain)
{
    // The connection is removed while a caller still holds its copy. Writing the renewed tokens
    // back would bring it to life again.
    ConnectionStore::save({});
    EXPECT_EQ(freshHomeAssistantToken(m_connection, m_server.baseURL()), "access-2");
    EXPECT_TRUE(ConnectionStore::load().empty());
}

TEST_F(FreshHomeAssistantTokenTest, ThreadsThatFindTheSameExpiredTokenRenewItOnce)
{
    // The slow answer keeps the first renewal open long enough for the other threads to arrive
    // while it is under way.
    m_server.setTokenDelay(300ms);
    std::vector<std::future<std::string>> tokens;
    // The async launch policy matters: deferred calls would run one after another in get() and
    // never compete.
    for (int i = 0; i < 4; ++i)
        tokens.push_back(std::async(std::launch::async, [this] { return freshHomeAssistantToken(m_connection, m_server.baseURL()); }));
    for (auto &token : tokens)
        EXPECT_EQ(token.get(), "access-2");
    EXPECT_EQ(refreshes().size(), 1u);
}

TEST_F(FreshHomeAssistantTokenTest, ProcessesThatFindTheSameExpiredTokenRenewItOnce)
{
    m_server.setTokenDelay(300ms);
    m_server.setStates(json::array({{{"entity_id", "climate.bedroom"}, {"state", "cool"}}}));
    // Both tool runs start from the expired token in the store. A lock held inside one process
    // could not keep the other from renewing.
    for (const auto &result : test::runProcessesAtOnce(DOMILACTL_PATH, {"--json", "devices"}, 2)) {
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(json::parse(result.out)["devices"].size(), 1u) << result.out;
    }
    EXPECT_EQ(refreshes().size(), 1u);
    // No run may have read the states with the expired token.
    for (const auto &request : m_server.requestsTo("/api/states"))
        EXPECT_EQ(request.headers.find("Authorization")->second, "Bearer access-2");
}

} // namespace
} // namespace domila
