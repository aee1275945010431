/*
 * Describes the SmartThings connection kind to the rest of the program: its texts, how a connector
 * is made from a stored connection, and the two ways to get a token. smartThingsKind hands out one
 * descriptor whose function members lead back to the helpers here, and these pass the work on to
 * the connector, the browser sign-in and the personal token code.
 */
#include "core/connectors/smartthings/smartthingskind.h"

#include "core/connectors/smartthings/smartthingsauth.h"
#include "core/connectors/smartthings/smartthingsconnector.h"
#include "core/connectors/smartthings/smartthingspersonaltoken.h"
#include "core/connectors/smartthings/smartthingssignin.h"
#include "core/connectors/smartthings/smartthingstoken.h"
#include "core/model/domilaerror.h"
#include "core/net/programsetting.h"

namespace domila {

namespace {

std::unique_ptr<Connector> make(const ConnectionConfig &connection)
{
    // The lambda keeps its own copy of the connection, because the connector calls it at every
    // operation, when the referenced original may be gone.
    return std::make_unique<SmartThingsConnector>([record = connection] { return freshSmartThingsToken(record); });
}

std::string howToConfigure()
{
    return "SmartThings sign-in through the browser needs your SmartThings OAuth app: set DOMILA_SMARTTHINGS_CLIENT_ID, "
           "DOMILA_SMARTTHINGS_CLIENT_SECRET and DOMILA_SMARTTHINGS_REDIRECT_URL in the environment or in "
        + configurationFile().string() + ".\nOr create a personal access token at " + std::string(SmartThingsAuth::tokenPage)
        + " and add it with: domilactl connections add --kind smartThings --secret-stdin";
}

ConnectionConfig signIn(const SignInRequest &request)
{
    // Checked first, so that without app credentials no browser opens and the user reads how to
    // set them up instead.
    const auto credentials = SmartThingsAuth::appCredentials();
    if (!credentials)
        throw DomilaError::message(howToConfigure());
    return signInToSmartThings(request.connection, *credentials, request.signIn, request.opening);
}

// Pasted text is checked as the connect sheet checks it.
void useToken(ConnectionConfig &connection, const std::string &token)
{
    usePersonalToken(connection, token);
}

} // namespace

const KindDescriptor &smartThingsKind()
{
    // Built once, at the first call, and kept until the program ends, so callers may hold on to
    // the reference.
    static const KindDescriptor descriptor{.kind = ConnectorKind::smartThings,
                                           .displayName = "SmartThings",
                                           .summary = "Samsung air conditioners, TVs and lights in your SmartThings account.",
                                           .symbol = "circle.hexagongrid",
                                           .make = make,
                                           .personalToken = PersonalToken{SmartThingsAuth::tokenPage, missingSmartThingsToken, useToken},
                                           .signIn = signIn};
    return descriptor;
}

} // namespace domila
