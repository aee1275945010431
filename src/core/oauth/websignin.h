#pragma once

#include "core/oauth/signincallback.h"

#include <chrono>
#include <exception>
#include <mutex>
#include <string>

namespace domila {

class Browser;

// A sign-in the user (or the wait) gave up on. Never shown: callers end quietly.
class SignInCancelled : public std::exception {
public:
    [[nodiscard]] const char *what() const noexcept override { return "The sign-in was cancelled."; }
};

// Opens a service's sign-in page in the user's default browser and waits until the page sends the
// browser to the callback. One sign-in at a time per object; an object may be used again afterwards.
class WebSignIn {
public:
    static constexpr std::chrono::minutes defaultPatience{10};

    explicit WebSignIn(std::chrono::milliseconds patience = defaultPatience);
    ~WebSignIn();
    WebSignIn(const WebSignIn &) = delete;
    WebSignIn &operator=(const WebSignIn &) = delete;

    // Returns the callback address with its query, as it came. Throws SignInCancelled on cancel() or when
    // patience runs out without a callback, DomilaError "Could not open the sign-in window." when no
    // browser can be started.
    std::string start(const std::string &url, SignInCallback &callback);

    // Ends the sign-in in flight, from any thread. False when none is waiting.
    bool cancel();
    // For an owner that goes away: ends the sign-in in flight, and every later start at once, so a sign-in
    // about to begin cannot slip past.
    void abandon();

private:
    [[nodiscard]] std::string wait(SignInCallback &callback, Browser &browser);

    std::chrono::milliseconds m_patience;
    int m_cancelled = -1;
    std::mutex m_mutex;
    bool m_waiting = false;
    bool m_abandoned = false;
};

} // namespace domila
