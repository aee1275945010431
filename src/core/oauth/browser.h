#pragma once

#include <string>
#include <sys/types.h>

namespace domila {

// The user's web browser, started for one page: $BROWSER when set (run directly, the address as its one
// argument), else xdg-open. It runs in a process group of its own, so a Ctrl-C meant for us spares it.
class Browser {
public:
    // Throws DomilaError "Could not open the sign-in window." when nothing can be started.
    explicit Browser(const std::string &url);
    ~Browser();
    Browser(const Browser &) = delete;
    Browser &operator=(const Browser &) = delete;

    // Becomes readable when the started program has exited; -1 once that is known.
    [[nodiscard]] int exitDescriptor() const { return m_exit; }
    // Collects the exited program. Throws DomilaError "Could not open the sign-in window." when it failed.
    void collect();

private:
    pid_t m_pid = -1;
    int m_exit = -1;
};

} // namespace domila
