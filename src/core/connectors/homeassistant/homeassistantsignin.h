#pragma once

#include "core/connections/connectionconfig.h"

#include <functional>
#include <string>
#include <string_view>

namespace domila {

class WebSignIn;

// The kind's name, which a new connection is called until it is signed in to a server.
inline constexpr std::string_view homeAssistantName = "Home Assistant";

// Signs a Home Assistant connection in through the browser and returns it with the server's address,
// its tokens and the client id they belong to; a connection still called homeAssistantName is named after
// the server's host. Nothing is stored: the caller tests the connection and saves it. opening is told the
// address before the browser opens, for people who must open it by hand.
// Throws SignInCancelled when the sign-in is cancelled, DomilaError with the user's text otherwise.
[[nodiscard]] ConnectionConfig signInToHomeAssistant(ConnectionConfig connection, const std::string &base, WebSignIn &signIn,
                                                     const std::function<void(const std::string &address)> &opening = {});

} // namespace domila
