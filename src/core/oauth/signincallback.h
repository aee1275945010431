#pragma once

#include <optional>
#include <string>

namespace domila {

// Where a browser sign-in comes back to the program: something WebSignIn can wait on.
class SignInCallback {
public:
    virtual ~SignInCallback() = default;
    // Becomes readable when a callback may have arrived; -1 once the callback no longer listens.
    [[nodiscard]] virtual int descriptor() const = 0;
    // Takes what arrived: the full callback address with its query, or nothing when it was not one.
    [[nodiscard]] virtual std::optional<std::string> receive() = 0;
};

} // namespace domila
