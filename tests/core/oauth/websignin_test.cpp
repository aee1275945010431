/*
 * Runs WebSignIn against real loopback and socket callbacks, with shell scripts in place of the
 * browser. Tests point BROWSER at a program, call start with an address and a callback, and check
 * the address that comes back or the exception that ends the wait. A script that makes no request
 * leaves start waiting, so cancel, abandon or the patience has to end it. BROWSER belongs to the
 * whole process, so the guard that sets it must live until start has returned.
 */
#include "core/connectors/homeassistant/homeassistantauth.h"
#include "core/model/domilaerror.h"
#include "core/oauth/loopbackcallback.h"
#include "core/oauth/schemecallback.h"
#include "core/oauth/websignin.h"
#include "connectors/homeassistant/fakehomeassistant.h"
#include "support/process.h"
#include "support/tempcontainer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <sys/stat.h>
#include <thread>

namespace domila {
namespace {

using namespace std::chrono_literals;

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char *name, const std::string &value)
        : m_name(name)
    {
        // Copied before setenv runs, because changing the variable may invalidate the pointer from
        // getenv.
        if (const char *old = std::getenv(name))
            m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Not copied, so the name must outlive the guard; the tests pass string literals.
    const char *m_name;
    // Empty when the variable was unset, so the destructor removes it instead of leaving it set to
    // an empty text.
    std::optional<std::string> m_old;
};

class WebSignInTest : public ::testing::Test {
protected:
    // A stand-in for the user's browser: a script that gets the page address as its one argument.
    std::string browser(const std::string &body)
    {
        // The counter gives each script of a test its own file, browser-1, then browser-2, so a
        // later one never overwrites one that may still be running.
        const auto script = m_container.path() / ("browser-" + std::to_string(++m_scripts));
        std::ofstream(script) << "#!/bin/sh\n" << body << '\n';
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script.string();
    }

    [[nodiscard]] std::string read(const std::string &name) const
    {
        // A file that does not exist yet reads as an empty string, which lets a test poll for
        // output.
        std::ifstream in(m_container.path() / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string dir() const { return m_container.path().string(); }

    test::TempContainer m_container;
    int m_scripts = 0;
};

TEST_F(WebSignInTest, TheLoopbackCallbackReturnsTheRedirectWithItsQueryAndSendsTheUserBack)
{
    test::FakeHomeAssistant server;
    LoopbackCallback callback{std::string(HomeAssistantAuth::callbackPath)};
    // The port is known once the callback is constructed, so it can go into the authorize address
    // and the expected result before start runs.
    const std::string origin = "http://127.0.0.1:" + std::to_string(callback.port());
    const std::string page = HomeAssistantAuth::authorizeURL(server.baseURL(), "S1", HomeAssistantAuth::loopbackClient(callback.port()));
    // The browser asks for its icon first, which must not count as the callback.
    const ScopedVariable variable("BROWSER", browser("curl -s -o /dev/null -w '%{http_code}' " + origin + "/favicon.ico > " + dir()
                                                     + "/icon-status\ncurl -s -L -o " + dir() + "/page.html \"$1\""));

    WebSignIn signIn;
    EXPECT_EQ(signIn.start(page, callback), origin + "/auth/homeassistant?code=code-1&state=S1");

    // The script runs its two curl commands in turn, so this status was written before the sign-in
    // page was requested.
    EXPECT_EQ(read("icon-status"), "404");
    // The browser finishes its request after the callback returns; the page it got is what the user sees.
    for (int i = 0; i < 500 && read("page.html").empty(); ++i)
        std::this_thread::sleep_for(10ms);
    // The wait above ends after 500 rounds of 10 ms, about five seconds; a page still empty then
    // fails here.
    EXPECT_NE(read("page.html").find("return to Domila"), std::string::npos);
    EXPECT_EQ(callback.descriptor(), -1);
    // The result converts to false when no response came at all; an error status such as 404 would
    // still count as a response.
    httplib::Client after("127.0.0.1", callback.port());
    EXPECT_FALSE(after.Get("/auth/homeassistant?code=again&state=S1")) << "the listener stops after the first callback";
}

TEST_F(WebSignInTest, CancellingEndsTheWaitAndTheObjectServesTheNextSignIn)
{
    const ScopedVariable variable("BROWSER", browser("exit 0"));
    WebSignIn signIn;
    EXPECT_FALSE(signIn.cancel()) << "nothing waits yet";

    LoopbackCallback unused("/auth/homeassistant");
    // The future's destructor blocks until the task ends. Declared after the objects the lambda
    // refers to, it is destroyed before them.
    auto waiting = std::async(std::launch::async, [&] { return signIn.start("http://127.0.0.1:9/", unused); });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The other thread may not have reached its wait yet, so cancel is repeated until it reports
    // that it ended one, for up to ten seconds.
    while (!signIn.cancel() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_THROW((void)waiting.get(), SignInCancelled);

    LoopbackCallback callback("/done");
    const std::string address = "http://127.0.0.1:" + std::to_string(callback.port()) + "/done?x=1";
    // Guards are destroyed in reverse order: this one puts back the first script, then the outer
    // one restores the value from before the test.
    const ScopedVariable follow("BROWSER", browser("curl -s -o /dev/null \"$1\""));
    EXPECT_EQ(signIn.start(address, callback), address);
}

TEST_F(WebSignInTest, AbandoningEndsTheWaitingSignInAndEveryLaterOne)
{
    const ScopedVariable variable("BROWSER", browser("exit 0"));
    WebSignIn signIn;
    LoopbackCallback callback("/auth/homeassistant");
    auto waiting = std::async(std::launch::async, [&] { return signIn.start("http://127.0.0.1:9/", callback); });
    // Whether the sign-in waits already or starts only now, it ends.
    signIn.abandon();
    EXPECT_THROW((void)waiting.get(), SignInCancelled);
    // Unlike cancel, abandon is final: a new start on the same object throws too.
    EXPECT_THROW((void)signIn.start("http://127.0.0.1:9/", callback), SignInCancelled);
    EXPECT_FALSE(signIn.cancel());
}

TEST_F(WebSignInTest, NoCallbackWithinThePatienceIsACancellation)
{
    const ScopedVariable variable("BROWSER", browser("exit 0"));
    // The script exits without a request, so the 200 ms given here end the wait.
    WebSignIn signIn(200ms);
    LoopbackCallback callback("/auth/homeassistant");
    EXPECT_THROW((void)signIn.start("http://127.0.0.1:9/", callback), SignInCancelled);
}

TEST_F(WebSignInTest, ABrowserThatCannotStartIsReported)
{
    // Covers a program that does not exist and one that starts but exits with status 3; both must
    // give the same message.
    for (const std::string &program : {(m_container.path() / "no-such-browser").string(), browser("exit 3")}) {
        SCOPED_TRACE(program);
        const ScopedVariable variable("BROWSER", program);
        WebSignIn signIn;
        LoopbackCallback callback("/auth/homeassistant");
        try {
            (void)signIn.start("http://127.0.0.1:9/", callback);
            ADD_FAILURE() << "expected a failure";
        } catch (const DomilaError &failure) {
            EXPECT_STREQ(failure.what(), "Could not open the sign-in window.");
        }
    }
}

TEST_F(WebSignInTest, TheBrowserGetsTheAddressAsOneArgumentWithoutAShell)
{
    // A shell would split this at the space and the semicolon and run the touch command, leaving a
    // file named ran.
    const std::string address = "http://127.0.0.1:9/a b;$(touch " + dir() + "/ran)&c='d'";
    const ScopedVariable variable("BROWSER", browser("printf '%s|%s' \"$#\" \"$1\" > " + dir() + "/arguments"));
    WebSignIn signIn(300ms);
    LoopbackCallback callback("/auth/homeassistant");
    EXPECT_THROW((void)signIn.start(address, callback), SignInCancelled);
    // The script prints its argument count before the first argument, so the prefix 1 shows that
    // the address arrived whole.
    EXPECT_EQ(read("arguments"), "1|" + address);
    EXPECT_FALSE(std::filesystem::exists(m_container.path() / "ran"));
}

TEST_F(WebSignInTest, TheDomilaSchemeArrivesThroughHandleUrlFromTheUsersOwnProcesses)
{
    // Child processes that inherit the environment see the same runtime directory, so handle-url
    // can find the socket of this test.
    const ScopedVariable runtime("XDG_RUNTIME_DIR", dir());
    const std::string address = "domila://auth/smartthings?code=c1&state=S9";
    {
        // The inner scope ends the callback's life, after which its socket file must be gone.
        SchemeCallback callback;
        struct stat socket {};
        ASSERT_EQ(stat(SchemeCallback::socketPath().c_str(), &socket), 0);
        EXPECT_TRUE(S_ISSOCK(socket.st_mode));
        // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
        EXPECT_EQ(socket.st_mode & 0777, 0600u);

        // Another scheme is not a sign-in callback and leaves the sign-in waiting.
        const ScopedVariable variable("BROWSER", browser(std::string(DOMILACTL_PATH) + " handle-url 'https://elsewhere.invalid/?code=x'\n"
                                                         + DOMILACTL_PATH + " handle-url \"$1\""));
        WebSignIn signIn;
        EXPECT_EQ(signIn.start(address, callback), address);
    }
    EXPECT_FALSE(std::filesystem::exists(SchemeCallback::socketPath()));

    // With no sign-in waiting the address is dropped quietly.
    EXPECT_FALSE(SchemeCallback::deliver(address));
    const auto dropped = test::runProcess(DOMILACTL_PATH, {"handle-url", address});
    EXPECT_EQ(dropped.exitCode, 0);
    // Joining both streams checks in one step that neither carries any output.
    EXPECT_EQ(dropped.out + dropped.err, "");
}

} // namespace
} // namespace domila
