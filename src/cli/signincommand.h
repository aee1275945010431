#pragma once

#include "cli/context.h"
#include "core/connections/connectionconfig.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <optional>
#include <string>

namespace domila {
class WebSignIn;
}

namespace domila::cli {

// What a kind's browser sign-in is given: the connection (new, or as stored), the --url option, the
// browser session, and whom to tell the address it opens.
struct SignInRequest {
    ConnectionConfig connection;
    std::optional<std::string> url;
    WebSignIn &signIn;
    std::function<void(const std::string &address)> opening;
};

// Returns the signed-in connection, not yet tested or stored.
using SignInFlow = std::function<ConnectionConfig(const SignInRequest &request)>;

// `connections sign-in --kind KIND [--url URL] [--name NAME]` and `connections sign-in ID`: signs in
// through the browser, tests the connection by listing its devices, and saves it only when that works.
// Ctrl-C cancels quietly. Each kind that signs in this way registers its flow here.
void addSignInFlow(CLI::App &app, Context &context, ConnectorKind kind, SignInFlow flow);

} // namespace domila::cli
