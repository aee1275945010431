#pragma once

#include "core/connections/connectionconfig.h"
#include "core/connectors/connector.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace domila {

class WebSignIn;

using ConnectionSettings = std::map<std::string, std::string>;

// A token the user creates on the service's own page and pastes into Domila.
struct PersonalToken {
    std::string_view page;
    // What a paste without a token is told.
    std::string_view missing;
    // Puts the pasted token into the record as the kind keeps it; throws DomilaError for text it refuses.
    void (*use)(ConnectionConfig &connection, const std::string &token);
};

// What a browser sign-in is given: the record (new, or as stored), the server's typed address for
// services people run themselves, the browser session, and whom to tell the address it opens.
struct SignInRequest {
    ConnectionConfig connection;
    std::optional<std::string> address;
    WebSignIn &signIn;
    std::function<void(const std::string &address)> opening;
};

// Everything the rest of the system knows of one kind of connection; each vendor's folder defines its
// own and the hub's registry lists them.
struct KindDescriptor {
    ConnectorKind kind;
    std::string_view displayName;
    std::string_view summary;
    // The symbol that stands for the kind in the connections window.
    std::string_view symbol;
    // Checks the record's settings and builds its connector; throws DomilaError with the connection's
    // name in front when the record cannot work.
    std::unique_ptr<Connector> (*make)(const ConnectionConfig &connection) = nullptr;
    // A new connection's settings for the user's region (an ISO 3166 code, empty when unknown).
    ConnectionSettings (*defaults)(std::string_view region) = nullptr;
    // Where the user creates a token to paste, for kinds that take one.
    std::optional<PersonalToken> personalToken;
    // Signs the record in through the browser and returns it with its tokens, renewed from then on
    // by its connector; untested and unsaved. Throws SignInCancelled or DomilaError.
    ConnectionConfig (*signIn)(const SignInRequest &request) = nullptr;
    // Whether a stored connection may open its sheet again to be reconnected.
    bool reconnectable = true;
};

// The record's problem as the user reads it: "<connection name>: <problem>".
[[noreturn]] void refuseConnection(const ConnectionConfig &connection, const std::string &problem);

[[nodiscard]] bool hasSecret(const ConnectionConfig &connection);

// The plain personal token: the record's secret.
void useTokenAsSecret(ConnectionConfig &connection, const std::string &token);

} // namespace domila
