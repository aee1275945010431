#pragma once

#include <csignal>
#include <thread>

namespace domila {
class WebSignIn;
}

namespace domila::cli {

// Ctrl-C and termination during a sign-in end it quietly: while this object lives, a thread of its
// own takes those signals and cancels the browser sign-in that waits, or, when none waits (the token
// exchange or the connection test is running), ends the process at once without a word.
class QuietInterrupt {
public:
    static constexpr int exitCode = 130;

    explicit QuietInterrupt(WebSignIn &signIn);
    ~QuietInterrupt();
    QuietInterrupt(const QuietInterrupt &) = delete;
    QuietInterrupt &operator=(const QuietInterrupt &) = delete;

private:
    sigset_t m_previousMask;
    int m_signals = -1;
    int m_stop = -1;
    std::thread m_watcher;
};

} // namespace domila::cli
