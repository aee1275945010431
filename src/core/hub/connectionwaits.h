#pragma once

#include "core/model/uuid.h"

#include <chrono>
#include <map>
#include <string>

namespace domila {

// Connections whose service answered 429, and until when they are left alone. Kept in the shared
// settings, so the tray program, the widget host and the command line all wait, not only the one that
// was told.
namespace ConnectionWaits {

inline constexpr const char *key = "rateLimits.v1";

struct Wait {
    std::chrono::system_clock::time_point until;
    // The failure the user keeps seeing meanwhile.
    std::string message;
    bool operator==(const Wait &) const = default;
};

// The waits still running at now; nothing (never an error) when none are stored or they cannot be read.
[[nodiscard]] std::map<Uuid, Wait> running(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
// Records a wait, dropping those that have ended. A storage failure loses the wait, never the listing.
void record(const Uuid &connection, const Wait &wait);

} // namespace ConnectionWaits

} // namespace domila
