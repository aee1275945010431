/*
 * Sends real requests through HttpClient to servers on this machine and checks both what arrives
 * there and what the caller gets back. A recording server answers as told and keeps the requests,
 * while a listener that never answers stands for a dead service. Failures reach the caller as
 * DomilaError, with a text that starts with the service's name. The tests with certificates switch
 * an environment variable for a while to control which authority is accepted.
 */
#include "core/model/domilaerror.h"
#include "core/net/httpclient.h"
#include "support/recordingserver.h"
#include "support/tempcontainer.h"
#include "support/testcertificates.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <vector>

namespace domila {
namespace {

using test::RecordingServer;
using test::TestCertificates;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using Json = nlohmann::json;

// The text of the DomilaError a request throws; an empty text and a test failure when it throws none.
std::string failureText(const HttpClient &client, const std::string &method = "GET")
{
    // Only DomilaError is caught; an exception of another type goes on to the test framework and
    // fails the test there.
    try {
        client.request(method, "states");
    } catch (const DomilaError &error) {
        return error.what();
    }
    // Marks the test as failed without leaving the function, so an empty text still reaches the
    // caller's own check.
    ADD_FAILURE() << "the request did not fail";
    return {};
}

// count arrays, each inside the one before.
std::string nested(std::size_t count)
{
    return std::string(count, '[') + std::string(count, ']');
}

// A port on 127.0.0.1 whose connections the kernel accepts but nobody ever answers.
class SilentListener {
public:
    // Opens the socket and lets listen complete the connections. accept is never called, so a
    // client connects and then waits in vain.
    SilentListener()
        : m_socket(socket(AF_INET, SOCK_STREAM, 0))
    {
        // Zeroed, so the port is 0 and bind lets the kernel choose a free one.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The calls run from left to right and stop at the first failure; getsockname comes last
        // because the port is known only after bind. It also writes to length, which is why that
        // is a variable.
        if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr *>(&address), length) != 0
            || listen(m_socket, 4) != 0 || getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            throw std::runtime_error("no silent listener on 127.0.0.1");
        // The port comes in network byte order and must be turned round before it is printed in a
        // URL.
        m_port = ntohs(address.sin_port);
    }
    ~SilentListener() { close(m_socket); }
    // The object owns the descriptor. A copy would close the same number twice, perhaps after it
    // had been given to another file.
    SilentListener(const SilentListener &) = delete;
    SilentListener &operator=(const SilentListener &) = delete;

    [[nodiscard]] std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    int m_socket;
    int m_port = 0;
};

// Sets DOMILA_CA_FILE (or clears it) for one test and puts the previous value back.
class CaFileSetting {
public:
    // An empty path clears the variable. The environment belongs to the whole process, so the
    // setting holds for all code that runs while this object lives.
    explicit CaFileSetting(const std::filesystem::path &file)
    {
        // The old value is copied into a string before the change, since the pointer from getenv
        // may no longer be valid after setenv or unsetenv.
        if (const char *previous = std::getenv(name))
            m_previous = previous;
        if (file.empty())
            unsetenv(name);
        else
            setenv(name, file.c_str(), 1);
    }
    // Runs also when a test leaves early, so the setting does not leak into the next test.
    ~CaFileSetting()
    {
        if (m_previous)
            setenv(name, m_previous->c_str(), 1);
        else
            unsetenv(name);
    }
    // A copy would put the old value back a second time, perhaps after somebody else had changed
    // it.
    CaFileSetting(const CaFileSetting &) = delete;
    CaFileSetting &operator=(const CaFileSetting &) = delete;

private:
    static constexpr const char *name = "DOMILA_CA_FILE";
    // No value means the variable was not set, which differs from being set to an empty text.
    std::optional<std::string> m_previous;
};

// Makes a new session on each call, so two clients from here share no connections. The service
// name "Hub" is what the expected error texts begin with.
HttpClient clientFor(const std::string &baseURL, HttpSession::TlsPolicy policy = {})
{
    return {.baseURL = baseURL, .serviceName = "Hub", .session = std::make_shared<HttpSession>(std::move(policy))};
}

// Gives each test a fresh server and a client that points at its /api path.
class HttpClientTest : public ::testing::Test {
protected:
    // Returns a value, so ASSERT cannot be used here. When no request came, the failure is
    // recorded and an empty request is returned, which keeps back() away from an empty list.
    [[nodiscard]] test::RecordedRequest onlyRequest() const
    {
        const auto requests = server.requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? test::RecordedRequest{} : requests.back();
    }

    RecordingServer server;
    // After the server: its session closes its connections before the server stops.
    HttpClient client = clientFor(server.baseURL() + "/api");
};

// The path is joined to the base with one slash, and characters that would start a query or a
// fragment are escaped.
TEST_F(HttpClientTest, PathIsAppendedAsPathSegmentsNeverAsQuery)
{
    struct Case {
        std::string base;
        std::string path;
        std::string target;
    };
    // "a?b=1#c" arrives as a%3Fb=1%23c, so a path cannot add a query of its own. A percent sign is
    // escaped too, and the two UTF-8 bytes of the accented letter become %C3%A9, while : @ ; and =
    // stay as they are. Slashes at the seam collapse into one, but one at the end is kept. A query
    // in the base moves behind the joined path.
    const std::vector<Case> cases = {
        {"/api", "states", "/api/states"},
        {"/api", "/states", "/api/states"},
        {"/api/", "//states", "/api/states"},
        {"/api", "config/entries/", "/api/config/entries/"},
        {"/api", "", "/api"},
        {"", "states", "/states"},
        {"/api", "a?b=1#c", "/api/a%3Fb=1%23c"},
        {"/api", "50% off", "/api/50%25%20off"},
        {"/api", "caf\xC3\xA9:x@y;z=1", "/api/caf%C3%A9:x@y;z=1"},
        {"/api?v=2", "states", "/api/states?v=2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.base + " + " + c.path);
        // The copy shares the session pointer and changes only its own base, so the fixture's
        // client is left as it was.
        HttpClient joined = client;
        joined.baseURL = server.baseURL() + c.base;
        joined.request("GET", c.path);
        EXPECT_EQ(server.requests().back().target, c.target);
    }
}

TEST_F(HttpClientTest, EveryRequestCarriesJsonContentTypeEvenWithoutBody)
{
    client.request("GET", "states");

    const auto request = onlyRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.body, "");
    // The count matters as much as the value: a header sent twice would give 2, and find would
    // show only one of them.
    EXPECT_EQ(request.headers.count("Content-Type"), 1u);
    EXPECT_EQ(request.headers.find("Content-Type")->second, "application/json");
    EXPECT_EQ(request.headers.count("Content-Length"), 0u);
}

TEST_F(HttpClientTest, ClientHeadersArriveAndTheirContentTypeReplacesTheDefault)
{
    // Header names do not depend on case, so "content-TYPE" must take the place of the default and
    // not be sent beside it.
    client.headers = {{"Authorization", "Bearer t0k"}, {"content-TYPE", "text/plain"}};
    client.request("GET", "states");

    const auto request = onlyRequest();
    EXPECT_EQ(request.headers.find("Authorization")->second, "Bearer t0k");
    EXPECT_EQ(request.headers.count("Content-Type"), 1u);
    EXPECT_EQ(request.headers.find("Content-Type")->second, "text/plain");
}

TEST_F(HttpClientTest, MethodAndBodyArriveByteForByte)
{
    struct Case {
        std::string method;
        std::optional<std::string> body;
    };
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // The 22 bytes are 18 up to and including the zero byte and 4 for "tail"; the accented letter
    // counts as two.
    const std::string body("{\"name\":\"Caf\xC3\xA9\"}\n\0tail", 22);
    const std::vector<Case> cases = {
        {"POST", body},
        {"PUT", body},
        {"PATCH", body},
        {"DELETE", body},
        {"POST", std::nullopt},
        {"DELETE", std::nullopt},
        // Past 1 MiB libcurl would ask for "100 Continue" first unless told not to.
        {"PUT", std::string(2 << 20, 'x')},
    };
    // Methods are sent with and without a body, since a body must not change the method and a
    // missing one must arrive as empty.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.method + (c.body ? " with a body" : " without a body"));
        client.request(c.method, "services/light/turn_on", c.body);
        const auto request = server.requests().back();
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.body, c.body.value_or(""));
        EXPECT_EQ(request.headers.count("Expect"), 0u);
    }
}

// The caller gets an object or an array in any case: an empty, malformed or plain scalar answer
// becomes an empty object, not an error.
TEST_F(HttpClientTest, SuccessGivesTheJsonObjectOrArrayElseAnEmptyObject)
{
    struct Case {
        int status;
        std::string body;
        std::string contentType;
        Json expected;
    };
    // The statuses run from 200 to 299, the ends of the range that counts as success. The pair
    // with 64 and 65 arrays marks the nesting limit from both sides, and the last row shows that a
    // wrapping object does not hide deep nesting.
    const std::vector<Case> cases = {
        {200, R"({"state":"on"})", "application/json", {{"state", "on"}}},
        {200, R"([1,{"a":2}])", "application/json", Json::parse(R"([1,{"a":2}])")},
        {201, " {\"id\":7}\n", "application/json", {{"id", 7}}},
        {299, "[]", "application/json", Json::array()},
        {204, "", "application/json", Json::object()},
        {200, "", "application/json", Json::object()},
        {200, "<html>fine</html>", "text/html", Json::object()},
        {200, R"({"state":)", "application/json", Json::object()},
        {200, "42", "application/json", Json::object()},
        {200, R"("text")", "application/json", Json::object()},
        {200, "null", "application/json", Json::object()},
        // Nesting deeper than any service's answers is refused like an answer that is not JSON.
        {200, nested(64), "application/json", Json::parse(nested(64))},
        {200, nested(65), "application/json", Json::object()},
        {200, R"({"success":true,"result":)" + nested(100000) + "}", "application/json", Json::object()},
    };
    for (const auto &c : cases) {
        // Shortened, because one body is 200000 brackets long.
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body.substr(0, 80));
        server.respond(c.status, c.body, c.contentType);
        EXPECT_EQ(client.request("GET", "states"), c.expected);
    }
}

TEST_F(HttpClientTest, AnAnswerLargerThanAnyServiceSendsIsCutOff)
{
    // Streams for as long as anybody reads.
    server.respond([](const httplib::Request &, httplib::Response &response) {
        // The provider is called again and again and never marks the end, so the answer ends only
        // when a write fails because the client has gone.
        response.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink &sink) {
            // Spaces are allowed before any JSON value, so the content alone gives no reason to
            // stop; the size has to.
            static const std::string block(1 << 20, ' ');
            return sink.write(block.data(), block.size());
        });
    });
    EXPECT_EQ(failureText(client), "Hub answered with more data than expected.");
}

TEST_F(HttpClientTest, FailureStatusesGiveTheServicesOwnWords)
{
    struct Case {
        int status;
        std::string body;
        std::string expected;
    };
    // Longer than the 200 bytes of a body that an error text takes in.
    const std::string page = "<!DOCTYPE html><html><body>" + std::string(300, 'x') + "</body></html>";
    // The accented letter fills bytes 200 and 201, so a cut at 200 would split it. The expected
    // text then leaves the body out altogether.
    const std::string cutInsideCharacter = std::string(199, 'a') + "\xC3\xA9" + "z";
    // Here the letter ends exactly at byte 200, so the cut falls between characters and the first
    // 200 bytes are kept.
    const std::string cutAfterCharacter = std::string(198, 'a') + "\xC3\xA9" + "tail";
    // 401 and 403 get a fixed text and repeat nothing from the body. Otherwise the text of
    // error.message is taken, then the outer message, then the raw body: in the 409 row the inner
    // message is a number, so "outer" is used, and in the 422 row neither is text. An array is
    // shown raw. 300 already counts as a failure.
    const std::vector<Case> cases = {
        {401, R"({"error":{"message":"token expired"}})", "Hub: invalid or expired token."},
        {403, "forbidden for Bearer t0k", "Hub: invalid or expired token."},
        {400, R"({"error":{"message":"bad mode"}})", "Hub responded 400. bad mode"},
        {404, R"({"message":"m"})", "Hub responded 404. m"},
        {409, R"({"error":{"message":5},"message":"outer"})", "Hub responded 409. outer"},
        {422, R"({"error":"flat","message":3})", R"(Hub responded 422. {"error":"flat","message":3})"},
        {429, R"(["message"])", R"(Hub responded 429. ["message"])"},
        {300, "choose", "Hub responded 300. choose"},
        {502, page, "Hub responded 502. " + page.substr(0, 200)},
        {500, "", "Hub responded 500. "},
        {500, cutInsideCharacter, "Hub responded 500. "},
        {503, cutAfterCharacter, "Hub responded 503. " + cutAfterCharacter.substr(0, 200)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        server.respond(c.status, c.body);
        EXPECT_EQ(failureText(client), c.expected);
    }
}

TEST_F(HttpClientTest, RedirectsAreNotFollowed)
{
    // Any path gets the body "moved", but only the old one redirects. A client that followed would
    // find a plain 200 at /api/new and not throw.
    server.respond([](const httplib::Request &request, httplib::Response &response) {
        if (request.path == "/api/old")
            response.set_redirect("/api/new");
        response.set_content("moved", "text/plain");
    });

    try {
        client.request("GET", "old");
        ADD_FAILURE() << "the redirect was followed";
    } catch (const DomilaError &error) {
        EXPECT_STREQ(error.what(), "Hub responded 302. moved");
    }
    // onlyRequest also checks that a single request came, so a second one to the new address would
    // show.
    EXPECT_EQ(onlyRequest().path, "/api/old");
}

TEST_F(HttpClientTest, RequestsThroughOneSessionReuseOneConnection)
{
    client.request("GET", "states");
    client.request("GET", "config");
    // A client with a session of its own, to show that the reuse belongs to the session and not to
    // the server.
    clientFor(server.baseURL()).request("GET", "other-session");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    // The remote port is the client's end of the connection: the same port means the same
    // connection.
    EXPECT_EQ(requests[0].remotePort, requests[1].remotePort);
    EXPECT_NE(requests[0].remotePort, requests[2].remotePort);
}

TEST_F(HttpClientTest, ConcurrentRequestsEachGetTheirOwnAnswer)
{
    // The answer repeats the path, so an answer given to the wrong caller can be recognised.
    server.respond([](const httplib::Request &request, httplib::Response &response) {
        response.set_content(Json{{"path", request.path}}.dump(), "application/json");
    });

    std::vector<std::future<std::vector<Json>>> workers;
    for (int worker = 0; worker < 8; ++worker) {
        // std::launch::async forces a thread of its own; the default policy could run the work
        // later, inside get. The worker number is captured by value because the loop goes on
        // changing it.
        workers.push_back(std::async(std::launch::async, [this, worker] {
            std::vector<Json> answers;
            for (int round = 0; round < 5; ++round)
                answers.push_back(client.request("GET", "w" + std::to_string(worker) + "/" + std::to_string(round)));
            return answers;
        }));
    }
    for (int worker = 0; worker < 8; ++worker) {
        // get waits for the thread and throws again here whatever a request threw there.
        const auto answers = workers[worker].get();
        for (int round = 0; round < 5; ++round)
            EXPECT_EQ(answers[round]["path"], "/api/w" + std::to_string(worker) + "/" + std::to_string(round));
    }
    // 8 workers with 5 rounds each make 40 requests, so none was lost or sent twice.
    EXPECT_EQ(server.requests().size(), 40u);
}

TEST(HttpClientTransferTest, SilenceLongerThanTheTimeoutMakesTheServiceUnreachable)
{
    const SilentListener silent;
    HttpClient client = clientFor(silent.baseURL());
    // Short, so that the test does not wait for the default of fifteen seconds.
    client.timeout = std::chrono::milliseconds(300);

    const std::string text = failureText(client);
    EXPECT_THAT(text, StartsWith("Hub unreachable: "));
    EXPECT_THAT(text, HasSubstr("timed out"));
}

TEST(HttpClientTransferTest, ClosedPortMakesTheServiceUnreachable)
{
    // The temporary listener is destroyed at the end of this statement, so the port was just in
    // use and is closed by the time of the request.
    const std::string baseURL = SilentListener().baseURL();

    EXPECT_THAT(failureText(clientFor(baseURL)), StartsWith("Hub unreachable: "));
}

TEST(HttpClientTransferTest, OnlyHttpAndHttpsAreSpoken)
{
    // The folder holds a real file named like the requested path, so a client that spoke file URLs
    // would succeed and fail the test.
    const test::TempContainer folder;
    std::ofstream(folder.path() / "states") << R"({"state":"on"})";

    EXPECT_THAT(failureText(clientFor("file://" + folder.path().string())), StartsWith("Hub unreachable: "));
}

TEST(HttpClientTransferTest, DefaultsAreTheSharedSessionAndFifteenSeconds)
{
    const HttpClient client;

    // Compares pointers: a default client holds the shared session itself, not another one with
    // equal settings.
    EXPECT_EQ(client.session, HttpSession::shared());
    EXPECT_EQ(client.timeout, std::chrono::seconds(15));
}

TEST(HttpClientTlsTest, AuthorityFromDomilaCaFileIsTrusted)
{
    const TestCertificates certificates;
    RecordingServer server(certificates.serverCertificateFile(), certificates.serverKeyFile());
    // The client and its session exist before the variable is set, so the setting must also take
    // effect for a session already made.
    const HttpClient client = clientFor(server.baseURL());
    {
        // Lives in an inner block, so the old value is back before the next setting is made. Two
        // that overlapped would restore each other's values.
        const CaFileSetting unset({});
        EXPECT_THAT(failureText(client), StartsWith("Hub unreachable: "));
    }
    const CaFileSetting trusted(certificates.authorityFile());
    EXPECT_EQ(client.request("GET", "states"), Json::object());
    // The first attempt broke off during the TLS handshake, so the server recorded only the
    // second.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(HttpClientTlsTest, PinnedKeyStandsInForPeerVerification)
{
    // Named like a bridge, not like its address, and signed by an authority nobody trusts.
    const TestCertificates certificates({"001788fffe23bfc2"});
    RecordingServer server(certificates.serverCertificateFile(), certificates.serverKeyFile());
    const CaFileSetting unset({});
    // Well formed, since the 32 bytes of a SHA-256 digest take 43 base64 characters and one equals
    // sign, but not the server's key.
    const std::string wrongPin = "sha256//" + std::string(43, 'A') + "=";
    struct Case {
        HttpSession::TlsPolicy policy;
        bool succeeds;
    };
    // With peer verification off the pin alone decides, so the right key passes and the wrong one
    // fails. With verification on the right pin is not enough, because the authority is still
    // unknown.
    const std::vector<Case> cases = {
        {{.verifyPeer = false, .pinnedPublicKey = certificates.serverKeyPin()}, true},
        {{.verifyPeer = false, .pinnedPublicKey = wrongPin}, false},
        {{.verifyPeer = true, .pinnedPublicKey = certificates.serverKeyPin()}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.policy.verifyPeer) + " " + c.policy.pinnedPublicKey);
        const HttpClient client = clientFor(server.baseURL(), c.policy);
        if (c.succeeds)
            EXPECT_EQ(client.request("GET", "states"), Json::object());
        else
            EXPECT_THAT(failureText(client), StartsWith("Hub unreachable: "));
    }
    // Only the first row got as far as sending a request; the other two ended before any request
    // was sent.
    EXPECT_EQ(server.requests().size(), 1u);
}

} // namespace
} // namespace domila
