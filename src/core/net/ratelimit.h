#pragma once

#include "core/model/domilaerror.h"
#include "core/net/httpsession.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace domila {

// A service answered 429: the text the user sees ("<service> responded 429. …") and until when the
// service asked not to be called again.
class RateLimited : public DomilaError {
public:
    // Without a readable Retry-After the service is left alone this long.
    static constexpr std::chrono::seconds defaultWait{60};

    RateLimited(std::string text, std::chrono::system_clock::time_point until);

    [[nodiscard]] std::chrono::system_clock::time_point until() const { return m_until; }

private:
    std::chrono::system_clock::time_point m_until;
};

// When a Retry-After value (delay seconds or an HTTP date) lets the service be called again; now plus
// defaultWait when there is none or it cannot be read. A date in the past means now.
[[nodiscard]] std::chrono::system_clock::time_point retryAt(const std::optional<std::string> &retryAfter,
                                                            std::chrono::system_clock::time_point now);

// Throws RateLimited for a 429 answer, with detail after the usual "<service> responded 429. ".
void checkRateLimit(const HttpSession::Response &response, std::string_view service, const std::string &detail);

} // namespace domila
