/*
 * Describes the Home Assistant connection kind to the rest of the program: its name and symbol,
 * how a saved connection becomes a connector, and how one is signed in. Callers reach make and
 * signIn through the descriptor that homeAssistantKind returns. Both depend on the server address
 * stored under the "url" setting, which make requires and sign-in can reuse.
 */
#include "core/connectors/homeassistant/homeassistantkind.h"

#include "core/connectors/homeassistant/homeassistantauth.h"
#include "core/connectors/homeassistant/homeassistantconnector.h"
#include "core/connectors/homeassistant/homeassistantsignin.h"
#include "core/connectors/homeassistant/homeassistanttoken.h"
#include "core/model/domilaerror.h"
#include "core/net/weburl.h"

namespace domila {

namespace {

std::unique_ptr<Connector> make(const ConnectionConfig &connection)
{
    auto url = connection.settings.find("url");
    // refuseConnection must not return, because url is dereferenced right after it.
    if (url == connection.settings.end() || !parseWebUrl(url->second))
        refuseConnection(connection, "invalid Home Assistant address.");
    // The lambda holds its own copies of the record and the address, since the connector keeps it
    // beyond this call, when the reference may no longer be valid.
    return std::make_unique<HomeAssistantConnector>(url->second, [record = connection, base = url->second] {
        return freshHomeAssistantToken(record, base);
    });
}

// The typed address as the connect sheet reads it, else the stored one.
std::string serverAddress(const SignInRequest &request)
{
    const auto stored = request.connection.setting("url");
    // A stored address is used only when none was typed. A typed one that cannot be read is an
    // error and does not fall back on the stored one.
    if (!request.address && stored)
        return *stored;
    const auto address = request.address ? parseTypedWebUrl(*request.address) : std::nullopt;
    if (!address)
        throw DomilaError::message(HomeAssistantAuth::typedAddressMessage());
    return address->text;
}

ConnectionConfig signIn(const SignInRequest &request)
{
    return signInToHomeAssistant(request.connection, serverAddress(request), request.signIn, request.opening);
}

} // namespace

const KindDescriptor &homeAssistantKind()
{
    // Built once on the first call, so the returned reference stays valid for later callers.
    static const KindDescriptor descriptor{.kind = ConnectorKind::homeAssistant,
                                           .displayName = homeAssistantName,
                                           .summary = "Any AC or TV your Home Assistant controls.",
                                           .symbol = "house.lodge",
                                           .make = make,
                                           .signIn = signIn};
    return descriptor;
}

} // namespace domila
