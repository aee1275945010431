/*
 * Reads the query of a callback address and gives back its code once the state matches the
 * expected one.
 */
#include "core/oauth/callbackcode.h"

#include "core/model/domilaerror.h"
#include "core/net/urlcoding.h"

namespace domila {

std::string callbackCode(const std::string &callbackURL, const std::string &expectedState, std::string_view service)
{
    const auto items = urlquery::items(callbackURL);
    // A callback without a state gives an empty optional, which equals no string, so it throws
    // here too.
    if (urlquery::firstValue(items, "state") != expectedState)
        throw DomilaError::message("Sign-in was interrupted. Please try again.");
    auto code = urlquery::firstValue(items, "code");
    if (!code)
        throw DomilaError::message(std::string(service) + " did not return an authorization code.");
    return *code;
}

} // namespace domila
