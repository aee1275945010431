#pragma once

#include <string>
#include <string_view>

namespace domila {

// The authorization code of a browser's callback address. The state is checked first: a callback of
// another sign-in throws DomilaError "Sign-in was interrupted. Please try again."; one without a code
// (the service refused, or the user did) throws "<service> did not return an authorization code.".
[[nodiscard]] std::string callbackCode(const std::string &callbackURL, const std::string &expectedState, std::string_view service);

} // namespace domila
