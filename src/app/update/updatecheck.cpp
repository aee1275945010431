/*
 * Fetches a JSON feed over HTTP, compares its version with the running one and words the result
 * for the user. checkForUpdates makes the request and passes the document to compare, whose
 * helpers throw on malformed input. The catch around both steps turns such an error into a failed
 * outcome, so callers read the result from the struct. message works from that struct alone and
 * makes no request of its own.
 */
#include "app/update/updatecheck.h"

#include "core/model/domilaerror.h"
#include "core/net/httpclient.h"
#include "core/net/programsetting.h"

#include <QUrl>
#include <QVersionNumber>

namespace domila {

namespace {

QVersionNumber versionOf(const std::string &text)
{
    // fromString stops at the first character that doesn't fit a version, so "1.4.0-beta" gives
    // 1.4.0 with suffix 5. The text is 10 long, hence it is refused instead of passing as 1.4.0.
    qsizetype suffix = 0;
    const auto version = QVersionNumber::fromString(QString::fromStdString(text), &suffix);
    if (version.isNull() || suffix != static_cast<qsizetype>(text.size()))
        throw DomilaError::message("The update feed names no valid version.");
    return version;
}

std::string webAddress(const std::string &text)
{
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != "https" && url.scheme() != "http") || url.host().isEmpty())
        throw DomilaError::message("The update feed's release page is not a web address.");
    return text;
}

UpdateCheck compare(const nlohmann::json &feed, const std::string &runningVersion)
{
    if (!feed.is_object() || !feed.contains("version") || !feed["version"].is_string()
        || !feed.contains("url") || !feed["url"].is_string())
        throw DomilaError::message("The update feed is not in the expected form.");
    const auto latest = feed["version"].get<std::string>();
    // Segments compare as numbers, so 1.10 is newer than 1.9. A running version ahead of the feed
    // also counts as up to date.
    if (versionOf(latest) <= versionOf(runningVersion))
        return {.outcome = UpdateCheck::Outcome::upToDate, .latestVersion = latest};
    // The address is checked only on this path, before the dialog can offer it to the browser.
    return {.outcome = UpdateCheck::Outcome::available, .latestVersion = latest,
            .releasePage = webAddress(feed["url"].get<std::string>())};
}

} // namespace

UpdateCheck checkForUpdates(const std::string &runningVersion)
{
    const auto feedAddress = programSetting("DOMILA_UPDATE_FEED_URL");
    if (!feedAddress)
        return {};
    try {
        const HttpClient client{.baseURL = *feedAddress, .serviceName = "Update feed"};
        return compare(client.request("GET", ""), runningVersion);
    } catch (const std::exception &error) {
        return {.outcome = UpdateCheck::Outcome::failed, .failure = error.what()};
    }
}

std::string UpdateCheck::message(const std::string &runningVersion) const
{
    switch (outcome) {
    case Outcome::notConfigured:
        return "Updates for Domila come from your system's package manager.";
    case Outcome::upToDate:
        return "Domila " + runningVersion + " is the latest version.";
    case Outcome::available:
        return "Domila " + latestVersion + " is available. You have version " + runningVersion + ".";
    case Outcome::failed:
        return "Could not check for updates. " + failure;
    }
    return {};
}

} // namespace domila
