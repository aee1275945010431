/*
 * Runs checkForUpdates for version 1.4.0 against a local recording server and checks the outcome
 * and the sentence shown to the user. The server's address is passed in through an environment
 * variable, as the check reads it from there. Bad feeds and error answers are expected as a failed
 * outcome with a reason, not as an exception.
 */
#include "app/update/updatecheck.h"

#include "support/recordingserver.h"
#include "support/scopedenvironment.h"

#include <gtest/gtest.h>

using namespace domila;
using Outcome = UpdateCheck::Outcome;

namespace {

struct FeedCase {
    std::string feed;
    Outcome outcome;
    std::string message;
};

UpdateCheck checkAgainst(test::RecordingServer &server, const std::string &feed)
{
    server.respond(200, feed);
    // The variable has to stay set until checkForUpdates has returned; it is put back when this
    // function ends.
    test::ScopedEnvironment address("DOMILA_UPDATE_FEED_URL", server.baseURL() + "/feed.json");
    return checkForUpdates("1.4.0");
}

} // namespace

TEST(UpdateCheck, ComparesTheFeedsVersionWithTheRunningOne)
{
    test::RecordingServer server;
    // Versions are compared number by number: 1.10.0 is newer than 1.4.0 since 10 > 4, although it
    // sorts first as text. An older 1.3.9 counts as up to date, and the sentence then names the
    // running version. The feed with 2.0.0 and a file address fails although its version is newer,
    // because the release page must be a web address.
    const std::vector<FeedCase> cases = {
        {R"({"version":"1.10.0","url":"https://example.org/r/1.10"})", Outcome::available,
         "Domila 1.10.0 is available. You have version 1.4.0."},
        {R"({"version":"1.4.0","url":"https://example.org/r/1.4"})", Outcome::upToDate, "Domila 1.4.0 is the latest version."},
        {R"({"version":"1.3.9","url":"https://example.org/r/1.3.9"})", Outcome::upToDate, "Domila 1.4.0 is the latest version."},
        {R"({"version":"soon","url":"https://example.org/"})", Outcome::failed,
         "Could not check for updates. The update feed names no valid version."},
        {R"({"version":"2.0.0","url":"file:///etc/passwd"})", Outcome::failed,
         "Could not check for updates. The update feed's release page is not a web address."},
        {R"({"latest":"2.0.0"})", Outcome::failed, "Could not check for updates. The update feed is not in the expected form."},
    };
    for (const auto &[feed, outcome, message] : cases) {
        SCOPED_TRACE(feed);
        const auto check = checkAgainst(server, feed);
        EXPECT_EQ(check.outcome, outcome);
        EXPECT_EQ(check.message("1.4.0"), message);
    }
    EXPECT_EQ(checkAgainst(server, R"({"version":"1.10.0","url":"https://example.org/r/1.10"})").releasePage,
              "https://example.org/r/1.10");
    // The path in the configured address is requested as it stands.
    EXPECT_EQ(server.requests().back().path, "/feed.json");
}

TEST(UpdateCheck, WithoutAFeedPointsToThePackageManager)
{
    // The nullopt stands for no feed address, whatever the environment of the test run contains.
    test::ScopedEnvironment address("DOMILA_UPDATE_FEED_URL", std::nullopt);
    const auto check = checkForUpdates("1.4.0");
    // Having no feed is an outcome of its own and not a failure, so the user gets a hint instead
    // of an error.
    EXPECT_EQ(check.outcome, Outcome::notConfigured);
    EXPECT_EQ(check.message("1.4.0"), "Updates for Domila come from your system's package manager.");
}

TEST(UpdateCheck, AnUnreachableOrFailingFeedIsReportedNotCrashed)
{
    test::RecordingServer server;
    server.respond(404, "not here", "text/plain");
    test::ScopedEnvironment address("DOMILA_UPDATE_FEED_URL", server.baseURL());
    const auto check = checkForUpdates("1.4.0");
    EXPECT_EQ(check.outcome, Outcome::failed);
    // Only the beginning is compared, as more may follow the status; the whole sentence is printed
    // if the check fails.
    EXPECT_TRUE(check.message("1.4.0").starts_with("Could not check for updates. Update feed responded 404.")) << check.message("1.4.0");
}
