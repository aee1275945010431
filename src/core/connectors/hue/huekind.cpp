/*
 * Describes the Hue kind of connection through one descriptor, whose make function checks a stored
 * record and builds its connector.
 */
#include "core/connectors/hue/huekind.h"

#include "core/connectors/hue/hueconnector.h"

namespace domila {

namespace {

std::unique_ptr<Connector> make(const ConnectionConfig &connection)
{
    // An empty secret counts as unpaired, but the host only has to be present. refuseConnection
    // throws, so no connector is built.
    if (!connection.setting("host") || !hasSecret(connection))
        refuseConnection(connection, "Hue bridge not paired.");
    return std::make_unique<HueConnector>(connection);
}

} // namespace

const KindDescriptor &hueKind()
{
    static const KindDescriptor descriptor{.kind = ConnectorKind::hue,
                                           .displayName = "Philips Hue",
                                           .summary = "Lights on a Hue bridge in your home.",
                                           .symbol = "lightbulb.2",
                                           .make = make};
    return descriptor;
}

} // namespace domila
