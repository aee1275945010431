/*
 * Follows a Home Assistant sign-in from the authorization address, through the callback that
 * brings the code back, to the token requests. The address and callback tests only compare
 * strings. The exchange and refresh tests talk to a local RecordingServer, which gives the answer
 * set by respond and keeps the requests it received for checking. Failures are caught with
 * errorText, so the exact message a user would read is part of what is tested.
 */
#include "core/connectors/homeassistant/homeassistantauth.h"
#include "core/model/domilaerror.h"
#include "support/errortext.h"
#include "support/recordingserver.h"

#include <gtest/gtest.h>

namespace domila {
namespace {

using namespace std::chrono_literals;


// Reads a form body back into its fields by letting the query parser treat it as the query of a
// dummy address. A name that comes twice keeps its last value, and a name without a value reads
// "(none)", which keeps it apart from an empty one.
std::map<std::string, std::string> formOf(const std::string &body)
{
    std::map<std::string, std::string> form;
    for (const auto &item : urlquery::items("http://form.invalid/?" + body))
        form[item.name] = item.value.value_or("(none)");
    return form;
}

TEST(HomeAssistantAuth, TheAuthorizationAddressNamesTheLoopbackClient)
{
    const auto client = HomeAssistantAuth::loopbackClient(41234);
    EXPECT_EQ(client.clientId, "http://127.0.0.1:41234/");
    EXPECT_EQ(client.redirectURI, "http://127.0.0.1:41234/auth/homeassistant");

    // The client id and redirect address stand in the query with ":" and "/" unescaped, so they
    // are compared as plain text.
    const std::string expected = "http://ha.local:8123/auth/authorize?response_type=code&client_id=http://127.0.0.1:41234/"
                                 "&redirect_uri=http://127.0.0.1:41234/auth/homeassistant&state=5B0F6C2E-1D1A-4E43-9F1B-9A3C2B7C0D11";
    // A trailing slash on the base must not lead to "//auth/authorize".
    for (const char *base : {"http://ha.local:8123", "http://ha.local:8123/"})
        EXPECT_EQ(HomeAssistantAuth::authorizeURL(base, "5B0F6C2E-1D1A-4E43-9F1B-9A3C2B7C0D11", client), expected) << base;
    // A base with a path keeps it, and the state is escaped: "a&b=c d" has to become
    // "a%26b%3Dc%20d", or the "&" would start a new parameter.
    EXPECT_EQ(HomeAssistantAuth::authorizeURL("https://home.example/ha", "a&b=c d", client),
              "https://home.example/ha/auth/authorize?response_type=code&client_id=http://127.0.0.1:41234/"
              "&redirect_uri=http://127.0.0.1:41234/auth/homeassistant&state=a%26b%3Dc%20d");
}

TEST(HomeAssistantAuth, TheCallbackMustCarryTheStateSentBeforeItsCodeCounts)
{
    const std::string interrupted = "Sign-in was interrupted. Please try again.";
    const std::string noCode = "Home Assistant did not return an authorization code.";
    const struct {
        std::string callback;
        // Either the code or the error message, whichever the callback should lead to.
        std::string result;
    } cases[] = {
        {"http://127.0.0.1:1/auth/homeassistant?code=abc&state=S1", "abc"},
        {"http://127.0.0.1:1/auth/homeassistant?state=S1&code=a%2Fb%2Bc&code=second", "a/b+c"},
        {"http://127.0.0.1:1/auth/homeassistant?code=abc&state=S2", interrupted},
        {"http://127.0.0.1:1/auth/homeassistant?code=abc&state=S1&state=S2", "abc"},
        {"http://127.0.0.1:1/auth/homeassistant?code=abc&state=S2&state=S1", interrupted},
        {"http://127.0.0.1:1/auth/homeassistant?code=abc", interrupted},
        {"http://127.0.0.1:1/auth/homeassistant?code=abc&state", interrupted},
        {"http://127.0.0.1:1/auth/homeassistant", interrupted},
        {"not an address", interrupted},
        {"http://127.0.0.1:1/auth/homeassistant?state=S1", noCode},
        {"http://127.0.0.1:1/auth/homeassistant?error=access_denied&state=S1", noCode},
        {"http://127.0.0.1:1/auth/homeassistant?code&state=S1", noCode},
        {"domila://auth/homeassistant?code=xyz&state=S1", "xyz"},
    };
    // The state is judged before the code, so a callback with neither reads as interrupted. Of a
    // repeated parameter the first counts: "state=S1&state=S2" passes for S1, the reverse order
    // does not. The scheme and host play no part.
    for (const auto &[callback, result] : cases) {
        SCOPED_TRACE(callback);
        std::string code;
        // The callback gets a capture of its own because not every compiler lets a lambda capture
        // a structured binding by default.
        const std::string failure = test::errorText([&, &callback = callback] { code = HomeAssistantAuth::code(callback, "S1"); });
        // A throw leaves the code empty, and then the error message is what gets compared.
        EXPECT_EQ(code.empty() ? failure : code, result);
    }
}

TEST(HomeAssistantAuth, ExchangePostsTheCodeAsAFormAndReadsTheTokens)
{
    test::RecordingServer server;
    server.respond(200, R"({"access_token":"A1","refresh_token":"R1","expires_in":60,"token_type":"Bearer"})");

    // The expiry is counted from a clock reading inside the call, so readings on both sides bound
    // it: with "expires_in" 60 it lies between before + 60s and after + 60s.
    const auto before = std::chrono::system_clock::now();
    // The "&" in the code would split the form if it were not escaped, and the extra slash must
    // not show in the target.
    const OAuthTokens tokens = HomeAssistantAuth::exchange("c&d", server.baseURL() + "/", "http://127.0.0.1:5/");
    const auto after = std::chrono::system_clock::now();

    EXPECT_EQ(tokens.accessToken, "A1");
    EXPECT_EQ(tokens.refreshToken, "R1");
    EXPECT_GE(tokens.expiresAt, before + 60s);
    EXPECT_LE(tokens.expiresAt, after + 60s);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/auth/token");
    EXPECT_EQ(requests[0].headers.find("Content-Type")->second, "application/x-www-form-urlencoded");
    EXPECT_FALSE(requests[0].headers.contains("Authorization"));
    // Comparing the whole map also fails on a field that should not be there.
    EXPECT_EQ(formOf(requests[0].body),
              (std::map<std::string, std::string>{{"grant_type", "authorization_code"}, {"code", "c&d"}, {"client_id", "http://127.0.0.1:5/"}}));
}

TEST(HomeAssistantAuth, RefreshSendsTheClientIdAndKeepsTheRefreshTokenWhenNoNewOneComes)
{
    test::RecordingServer server;
    // The answer has neither "refresh_token" nor "expires_in", so the old refresh token has to
    // survive and the lifetime falls back to 1800 seconds.
    server.respond(200, R"({"access_token":"A2","token_type":"Bearer"})");

    const auto before = std::chrono::system_clock::now();
    const OAuthTokens tokens = HomeAssistantAuth::refresh("R1", server.baseURL(), "http://127.0.0.1:5/");

    EXPECT_EQ(tokens.accessToken, "A2");
    EXPECT_EQ(tokens.refreshToken, "R1");
    EXPECT_GE(tokens.expiresAt, before + 1800s);
    EXPECT_LE(tokens.expiresAt, std::chrono::system_clock::now() + 1800s);
    EXPECT_EQ(formOf(server.requests().at(0).body),
              (std::map<std::string, std::string>{{"grant_type", "refresh_token"}, {"refresh_token", "R1"}, {"client_id", "http://127.0.0.1:5/"}}));
}

TEST(HomeAssistantAuth, ARefusedTokenRequestSaysWhy)
{
    // The message takes "error_description" first, then "error", then the HTTP status; a value
    // that is not a string is passed over, as with the 5 and the null. A 200 or 201 without a
    // string "access_token" is a failure too.
    const struct {
        int status;
        std::string body;
        std::string message;
    } cases[] = {
        {400, R"({"error":"invalid_grant","error_description":"Invalid refresh token"})", "Home Assistant sign-in failed: Invalid refresh token"},
        {400, R"({"error":"invalid_request"})", "Home Assistant sign-in failed: invalid_request"},
        {400, R"({"error":5,"error_description":null})", "Home Assistant sign-in failed: HTTP 400"},
        {200, R"({"token_type":"Bearer"})", "Home Assistant sign-in failed: HTTP 200"},
        {200, R"({"access_token":7})", "Home Assistant sign-in failed: HTTP 200"},
        {201, R"(["access_token"])", "Home Assistant sign-in failed: HTTP 201"},
        {500, "<html>down</html>", "Home Assistant sign-in failed: HTTP 500"},
        {302, "", "Home Assistant sign-in failed: HTTP 302"},
    };
    test::RecordingServer server;
    for (const auto &[status, body, message] : cases) {
        SCOPED_TRACE(body);
        // One server serves all cases, so its answer has to be set before each request.
        server.respond(status, body);
        EXPECT_EQ(test::errorText([&] { (void)HomeAssistantAuth::refresh("R1", server.baseURL(), "c"); }), message);
    }
}

TEST(HomeAssistantAuth, AServerThatDoesNotAnswerIsUnreachable)
{
    std::string base;
    {
        // This server lives only long enough to lend its address; once the scope ends, nothing of
        // it is left to answer there.
        test::RecordingServer gone;
        base = gone.baseURL();
    }
    // Only the start is compared, since the rest of the text depends on how the connection failed.
    EXPECT_TRUE(test::errorText([&] { (void)HomeAssistantAuth::exchange("c", base, "id"); }).starts_with("Home Assistant unreachable: "));
}

} // namespace
} // namespace domila
