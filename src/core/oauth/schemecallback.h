#pragma once

#include "core/oauth/signincallback.h"

#include <filesystem>
#include <string>

namespace domila {

// Callbacks on "domila:" addresses. The desktop file registers the scheme, so the desktop starts
// `domilactl handle-url ADDRESS`, which hands the address over a local socket in $XDG_RUNTIME_DIR to the
// process waiting here. Only the user can open that socket, and only the user's own processes are heard.
class SchemeCallback final : public SignInCallback {
public:
    static constexpr std::string_view scheme = "domila";

    // Listens, taking the socket over from any earlier sign-in: the newest one is the user's.
    // Throws DomilaError when it cannot.
    SchemeCallback();
    ~SchemeCallback() override;
    SchemeCallback(const SchemeCallback &) = delete;
    SchemeCallback &operator=(const SchemeCallback &) = delete;

    [[nodiscard]] int descriptor() const override { return m_listener; }
    [[nodiscard]] std::optional<std::string> receive() override;

    // Hands the address to the sign-in that waits now. False when none waits: the address is dropped.
    static bool deliver(const std::string &address);
    // $XDG_RUNTIME_DIR/domila-signin.socket; the shared container stands in when the variable is unset.
    [[nodiscard]] static std::filesystem::path socketPath();

private:
    std::filesystem::path m_path;
    int m_listener = -1;
    ino_t m_inode = 0;
};

} // namespace domila
