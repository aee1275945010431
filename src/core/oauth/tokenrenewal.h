#pragma once

#include "core/connections/connectionconfig.h"
#include "core/oauth/oauthtokens.h"

#include <filesystem>
#include <functional>

namespace domila {

// Renews the tokens of a browser-signed-in connection at most once at a time across threads and
// processes, so two requests that find the same expired token spend its refresh token only once.
namespace TokenRenewal {

// Asks the service for new tokens with the refresh token of the record it is given.
using Renew = std::function<OAuthTokens(const ConnectionConfig &connection)>;
// Whether a record's tokens need renewing now.
using Due = std::function<bool(const ConnectionConfig &connection)>;

// The record whose access token to use. When the given record's tokens are not due, that record.
// Otherwise, holding the connection's lock: the stored record when another renewal made it current
// meanwhile, else the stored record (the given one when it is not stored) with renewed tokens, which
// is written back with ConnectionStore::update. Failures of renew pass through; nothing is stored then.
[[nodiscard]] ConnectionConfig current(const ConnectionConfig &connection, const Due &due, const Renew &renew);

// Where the renewals of one connection take turns.
[[nodiscard]] std::filesystem::path lockFile(const Uuid &connection);

} // namespace TokenRenewal

} // namespace domila
