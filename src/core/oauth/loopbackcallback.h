#pragma once

#include "core/oauth/signincallback.h"

#include <cstdint>
#include <string>

namespace domila {

// The loopback redirect of RFC 8252: listens on 127.0.0.1 on a free port for the browser's one request
// to path, answers it with a short page that sends the user back to Domila, and stops listening.
// Requests for any other path get "not found" and leave it waiting.
class LoopbackCallback final : public SignInCallback {
public:
    // On a free port, or on the given one (for redirect addresses registered with a port). Throws
    // DomilaError when the port cannot be had.
    explicit LoopbackCallback(std::string path, std::uint16_t port = 0);
    ~LoopbackCallback() override;
    LoopbackCallback(const LoopbackCallback &) = delete;
    LoopbackCallback &operator=(const LoopbackCallback &) = delete;

    [[nodiscard]] std::uint16_t port() const { return m_port; }
    [[nodiscard]] int descriptor() const override { return m_listener; }
    [[nodiscard]] std::optional<std::string> receive() override;

private:
    void stop();

    std::string m_path;
    int m_listener = -1;
    std::uint16_t m_port = 0;
};

} // namespace domila
