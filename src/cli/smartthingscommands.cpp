/*
 * Supplies the SmartThings browser sign-in: it looks up the OAuth app's credentials and passes
 * them on with the request, or explains how to set them up. The function is registered with
 * addSignInFlow under the smartThings kind.
 */
#include "cli/smartthingscommands.h"

#include "cli/signincommand.h"
#include "core/connectors/smartthings/smartthingsauth.h"
#include "core/connectors/smartthings/smartthingssignin.h"
#include "core/model/domilaerror.h"
#include "core/net/programsetting.h"

namespace domila::cli {

namespace {

// Names both ways forward, with the actual path of the configuration file on this machine.
std::string howToConfigure()
{
    return "SmartThings sign-in through the browser needs your SmartThings OAuth app: set DOMILA_SMARTTHINGS_CLIENT_ID, "
           "DOMILA_SMARTTHINGS_CLIENT_SECRET and DOMILA_SMARTTHINGS_REDIRECT_URL in the environment or in "
        + configurationFile().string() + ".\nOr create a personal access token at " + std::string(SmartThingsAuth::tokenPage)
        + " and add it with: domilactl connections add --kind smartThings --secret-stdin";
}

ConnectionConfig signIn(const SignInRequest &request)
{
    const auto credentials = SmartThingsAuth::appCredentials();
    // Tested before the flow is called, so without credentials no sign-in is begun.
    if (!credentials)
        throw DomilaError::message(howToConfigure());
    return signInToSmartThings(request.connection, *credentials, request.signIn, request.opening);
}

} // namespace

void addSmartThingsCommands(CLI::App &app, Context &context)
{
    addSignInFlow(app, context, ConnectorKind::smartThings, signIn);
}

} // namespace domila::cli
