/*
 * Describes the demo connection kind through one shared descriptor, whose make function turns a
 * stored connection into a simulated connector.
 */
#include "core/connectors/simulated/simulatedkind.h"

#include "core/connectors/simulated/simulatedconnector.h"

namespace domila {

namespace {

std::unique_ptr<Connector> make(const ConnectionConfig &connection)
{
    // The id alone picks the stored demo world, so the rest of the connection's configuration is
    // not read here.
    return std::make_unique<SimulatedConnector>(connection.id);
}

} // namespace

const KindDescriptor &simulatedKind()
{
    // The demo has nothing to set up again.
    static const KindDescriptor descriptor{.kind = ConnectorKind::simulated,
                                           .displayName = "Demo",
                                           .summary = "A simulated AC and TV to try the app.",
                                           .symbol = "sparkles",
                                           .make = make,
                                           .reconnectable = false};
    return descriptor;
}

} // namespace domila
