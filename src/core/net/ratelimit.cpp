#include "core/net/ratelimit.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>

namespace domila {

RateLimited::RateLimited(std::string text, std::chrono::system_clock::time_point until)
    : DomilaError(Kind::message, text, text)
    , m_until(until)
{
}

std::chrono::system_clock::time_point retryAt(const std::optional<std::string> &retryAfter,
                                              std::chrono::system_clock::time_point now)
{
    using namespace std::chrono;
    if (!retryAfter || retryAfter->empty())
        return now + RateLimited::defaultWait;
    const std::string &value = *retryAfter;
    // A wait of more than a day is no answer a service means; a day is waited.
    constexpr seconds day = hours(24);
    if (std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; })) {
        long long delay = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), delay);
        const bool read = error == std::errc() && end == value.data() + value.size();
        return now + (read ? std::min(seconds(delay), day) : day);
    }
    const time_t date = curl_getdate(value.c_str(), nullptr);
    if (date < 0)
        return now + RateLimited::defaultWait;
    // Compared as time_t first: a date centuries ahead does not fit the clock's nanoseconds.
    if (date <= system_clock::to_time_t(now))
        return now;
    if (date >= system_clock::to_time_t(now + day))
        return now + day;
    return system_clock::from_time_t(date);
}

void checkRateLimit(const HttpSession::Response &response, std::string_view service, const std::string &detail)
{
    if (response.status == 429)
        throw RateLimited(std::string(service) + " responded 429. " + detail, retryAt(response.retryAfter, std::chrono::system_clock::now()));
}

} // namespace domila
