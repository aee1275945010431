/*
 * Checks the SmartThings sign-in helpers: reading the callback address, building the authorization
 * address, finding the app's credentials and requesting tokens. Settings are supplied through
 * environment variables that are put in place for a scope, and in one test through a configuration
 * file in a temporary directory. Token requests go to a local recording server, so the tests can
 * check both the request sent and how the answer is understood.
 */
#include "core/connectors/smartthings/smartthingsauth.h"
#include "core/net/basicauthorization.h"
#include "support/errortext.h"
#include "support/recordingserver.h"
#include "support/scopedenvironment.h"
#include "support/tempcontainer.h"

#include <gtest/gtest.h>

#include <fstream>

namespace domila {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// The expected result is the code or the error text, whichever the call yields. A missing,
// different or valueless state gives the same message, and the code is percent-decoded: "c%2B1"
// becomes "c+1". An empty "code" counts as none.
TEST(SmartThingsAuth, TheCallbackMustCarryTheStateSentAndACode)
{
    const struct {
        const char *callback;
        const char *result;
    } cases[] = {
        {"domila://auth/smartthings?code=c1&state=S", "c1"},
        {"domila://auth/smartthings?state=S&code=c%2B1", "c+1"},
        {"domila://auth/smartthings?code=c1", "Sign-in was interrupted. Please try again."},
        {"domila://auth/smartthings?code=c1&state=T", "Sign-in was interrupted. Please try again."},
        {"domila://auth/smartthings?code=c1&state", "Sign-in was interrupted. Please try again."},
        {"domila://auth/smartthings?state=S", "SmartThings did not return an authorization code."},
        {"domila://auth/smartthings?state=S&error=access_denied&code", "SmartThings did not return an authorization code."},
        {"not an address", "Sign-in was interrupted. Please try again."},
    };
    for (const auto &[callback, result] : cases) {
        SCOPED_TRACE(callback);
        std::string code;
        // The init-capture gives the lambda an ordinary reference, because not every compiler lets
        // a structured binding be captured directly.
        const std::string error = test::errorText([&, &callback = callback] { code = SmartThingsAuth::code(callback, "S"); });
        EXPECT_EQ(error == "no error" ? code : error, result);
    }
}

// The page's address comes from the API address without its "/v1". Spaces become %20, while the
// colons, slashes and asterisks of the redirect address and scope stay as they are.
TEST(SmartThingsAuth, TheAuthorizationPageIsOnTheApiServer)
{
    const std::string query = "/oauth/authorize?client_id=app%201&response_type=code&redirect_uri=https://relay.example/auth/smartthings"
                              "&scope=r:devices:*%20x:devices:*&state=S";
    {
        // The inner block ends this override before the next one begins, so the two settings of
        // the same variable don't overlap.
        const test::ScopedEnvironment api("DOMILA_SMARTTHINGS_API_URL", std::nullopt);
        EXPECT_EQ(SmartThingsAuth::authorizeURL("app 1", "S", "https://relay.example/auth/smartthings"), "https://api.smartthings.com" + query);
    }
    const test::ScopedEnvironment api("DOMILA_SMARTTHINGS_API_URL", "http://127.0.0.1:8080/v1");
    EXPECT_EQ(SmartThingsAuth::authorizeURL("app 1", "S", "https://relay.example/auth/smartthings"), "http://127.0.0.1:8080" + query);
}

TEST(SmartThingsAuth, CredentialsNeedAllThreeSettingsFromTheEnvironmentOrTheFile)
{
    test::TempContainer home;
    const test::ScopedEnvironment config("XDG_CONFIG_HOME", home.path().string());
    std::filesystem::create_directories(home.path() / "domila");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the credentials are looked up.
    std::ofstream(home.path() / "domila" / "domila.conf") << "DOMILA_SMARTTHINGS_CLIENT_SECRET = from-file\n";
    const test::ScopedEnvironment id("DOMILA_SMARTTHINGS_CLIENT_ID", "app");
    {
        // The id comes from the environment and the secret from the file, so the missing redirect
        // address is what leaves the credentials empty.
        const test::ScopedEnvironment secret("DOMILA_SMARTTHINGS_CLIENT_SECRET", std::nullopt);
        const test::ScopedEnvironment redirect("DOMILA_SMARTTHINGS_REDIRECT_URL", std::nullopt);
        EXPECT_FALSE(SmartThingsAuth::appCredentials());
    }
    // With no secret in the environment, "from-file" below shows that sources can be mixed setting
    // by setting.
    const test::ScopedEnvironment secret("DOMILA_SMARTTHINGS_CLIENT_SECRET", std::nullopt);
    const test::ScopedEnvironment redirect("DOMILA_SMARTTHINGS_REDIRECT_URL", "http://127.0.0.1:8765/cb");
    const auto credentials = SmartThingsAuth::appCredentials();
    ASSERT_TRUE(credentials);
    EXPECT_EQ(credentials->id, "app");
    EXPECT_EQ(credentials->secret, "from-file");
    EXPECT_EQ(credentials->redirectURI, "http://127.0.0.1:8765/cb");
}

class SmartThingsTokenRequestTest : public ::testing::Test {
protected:
    test::RecordingServer m_server;
    // Declared after m_server because it needs the server's address; members are destroyed in
    // reverse, so the override ends before the server does.
    test::ScopedEnvironment m_auth{"DOMILA_SMARTTHINGS_AUTH_URL", m_server.baseURL() + "/oauth/token"};
};

TEST_F(SmartThingsTokenRequestTest, PostsTheFormWithTheClientsBasicHeader)
{
    m_server.respond(200, R"({"access_token":"a1","refresh_token":"r1","expires_in":3600.5})");
    // The expiry is counted from some moment during the call, so it must lie between the clock
    // readings before and after it, both shifted by the lifetime. The half second of 3600.5 is
    // kept, hence 3600500 ms.
    const auto before = std::chrono::system_clock::now();
    const OAuthTokens tokens = SmartThingsAuth::tokenRequest("app", "s3cret", {{"grant_type", "refresh_token"}, {"refresh_token", "r&0"}});
    EXPECT_EQ(tokens.accessToken, "a1");
    EXPECT_EQ(tokens.refreshToken, "r1");
    EXPECT_GE(tokens.expiresAt, before + 3600500ms);
    EXPECT_LE(tokens.expiresAt, std::chrono::system_clock::now() + 3600500ms);

    const auto requests = m_server.requests();
    // An assertion that ends the test, since the lines below index the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/oauth/token");
    EXPECT_EQ(requests[0].headers.find("Authorization")->second, "Basic YXBwOnMzY3JldA==");
    EXPECT_EQ(requests[0].headers.find("Content-Type")->second, "application/x-www-form-urlencoded");
    // The "&" in the token is escaped as %26; left bare, it would end the field after "r".
    EXPECT_EQ(requests[0].body, "grant_type=refresh_token&refresh_token=r%260");
}

// A token counts only in a JSON object with a successful status: the 500 answer fails although it
// has one. The reason shown is the description if present, else the error code, else the HTTP
// status.
TEST_F(SmartThingsTokenRequestTest, AnswersWithoutATokenFailWithTheServicesReason)
{
    const struct {
        int status;
        const char *body;
        const char *error;
    } cases[] = {
        {200, "{}", "SmartThings sign-in failed: HTTP 200"},
        {200, "[\"access_token\"]", "SmartThings sign-in failed: HTTP 200"},
        {200, "not json", "SmartThings sign-in failed: HTTP 200"},
        {400, R"({"error":"invalid_grant"})", "SmartThings sign-in failed: invalid_grant"},
        {401, R"({"error":"invalid_client","error_description":"Bad client credentials"})", "SmartThings sign-in failed: Bad client credentials"},
        {500, R"({"access_token":"a"})", "SmartThings sign-in failed: HTTP 500"},
    };
    for (const auto &[status, body, error] : cases) {
        SCOPED_TRACE(body);
        m_server.respond(status, body);
        EXPECT_EQ(test::errorText([] { (void)SmartThingsAuth::tokenRequest("app", "s", {{"grant_type", "authorization_code"}}); }), error);
    }
}

// A lifetime that is not a number, here "soon", is treated like a missing one and becomes 86400
// seconds. A missing refresh token is no failure and leaves that field empty.
TEST_F(SmartThingsTokenRequestTest, ALifetimeIsADayWhenTheAnswerNamesNone)
{
    m_server.respond(200, R"({"access_token":"a1","expires_in":"soon"})");
    const auto before = std::chrono::system_clock::now();
    const OAuthTokens tokens = SmartThingsAuth::tokenRequest("app", "s", {});
    EXPECT_FALSE(tokens.refreshToken);
    EXPECT_GE(tokens.expiresAt, before + 86400s);
    EXPECT_LE(tokens.expiresAt, std::chrono::system_clock::now() + 86400s);
}

} // namespace
} // namespace domila
