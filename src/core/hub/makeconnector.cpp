/*
 * Passes the connection to the make function of the descriptor found by its kind.
 */
#include "core/hub/makeconnector.h"

#include "core/hub/kindregistry.h"

namespace domila {

std::unique_ptr<Connector> makeConnector(const ConnectionConfig &connection)
{
    return descriptorOf(connection.kind).make(connection);
}

} // namespace domila
