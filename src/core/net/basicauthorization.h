#pragma once

#include <string>

namespace domila {

// The value of an Authorization header for HTTP Basic: "Basic " + Base64 of "user:password".
[[nodiscard]] std::string basicAuthorization(const std::string &user, const std::string &password);

} // namespace domila
