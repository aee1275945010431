/*
 * Describes the LG ThinQ connection kind as one set of texts and functions. defaults fills in a
 * country and a clientId for a connection, and make reads the same two keys when it builds the
 * connector, with fallbacks of its own when either is absent.
 */
#include "core/connectors/lgthinq/lgthinqkind.h"

#include "core/connectors/lgthinq/lgthinqconnector.h"
#include "core/model/uuid.h"

namespace domila {

namespace {

std::unique_ptr<Connector> make(const ConnectionConfig &connection)
{
    // Comes before connection.secret is dereferenced below, which needs a value to be there.
    if (!hasSecret(connection))
        refuseConnection(connection, "LG token missing.");
    const auto &settings = connection.settings;
    const auto country = settings.find("country");
    const auto clientId = settings.find("clientId");
    // The fallback clientId is derived from the connection's id, so it is the same on each call,
    // unlike the random one from defaults.
    return std::make_unique<LGThinQConnector>(*connection.secret, country == settings.end() ? "BR" : country->second,
                                              clientId == settings.end() ? "domila-" + connection.id.toString()
                                                                         : clientId->second);
}

// ThinQ accounts are American or else Brazilian here; each connection is its own client.
ConnectionSettings defaults(std::string_view region)
{
    return {{"country", region == "US" ? "US" : "BR"}, {"clientId", "domila-" + Uuid::random().toString()}};
}

} // namespace

const KindDescriptor &lgThinQKind()
{
    static const KindDescriptor descriptor{.kind = ConnectorKind::lgThinQ,
                                           .displayName = "LG ThinQ",
                                           .summary = "LG air conditioners and appliances through the ThinQ cloud.",
                                           .symbol = "cloud",
                                           .make = make,
                                           .defaults = defaults,
                                           .personalToken = PersonalToken{lgPersonalTokenPage, "Copy the token on LG's page first.", useTokenAsSecret}};
    return descriptor;
}

} // namespace domila
