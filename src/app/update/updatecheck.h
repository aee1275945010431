#pragma once

#include <string>

namespace domila {

// What a look at the release feed found. The feed is a JSON object with the newest "version" and the
// "url" of its release page; nothing is ever downloaded or run from it.
struct UpdateCheck {
    enum class Outcome { notConfigured, upToDate, available, failed };

    Outcome outcome = Outcome::notConfigured;
    std::string latestVersion;
    // An http(s) address, set only when a newer release is available.
    std::string releasePage;
    std::string failure;

    // The sentence the update dialog shows.
    [[nodiscard]] std::string message(const std::string &runningVersion) const;
};

// Reads the feed at DOMILA_UPDATE_FEED_URL and compares it with runningVersion. Blocks on the network.
[[nodiscard]] UpdateCheck checkForUpdates(const std::string &runningVersion);

} // namespace domila
