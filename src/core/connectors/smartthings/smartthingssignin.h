#pragma once

#include "core/connections/connectionconfig.h"
#include "core/connectors/smartthings/smartthingsauth.h"

#include <functional>
#include <string>

namespace domila {

class WebSignIn;

// Signs a SmartThings connection in through the browser with the program's registration and returns it
// with its tokens and the client credentials they renew with. The browser comes back to a loopback
// listener when the redirect address is http://127.0.0.1:PORT/… or http://localhost:PORT/…, else to
// the "domila:" scheme that the relay page sends it on to. Nothing is stored: the caller tests the
// connection and saves it. opening is told the address before the browser opens.
// Throws SignInCancelled when the sign-in is cancelled, DomilaError with the user's text otherwise.
[[nodiscard]] ConnectionConfig signInToSmartThings(ConnectionConfig connection, const SmartThingsAuth::AppCredentials &credentials,
                                                   WebSignIn &signIn,
                                                   const std::function<void(const std::string &address)> &opening = {});

} // namespace domila
