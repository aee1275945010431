/*
 * Helpers for connection records: one throws a record's problem under its name, the others test or
 * set its secret, an empty one counting as none.
 */
#include "core/connectors/kinddescriptor.h"

#include "core/model/domilaerror.h"

namespace domila {

void refuseConnection(const ConnectionConfig &connection, const std::string &problem)
{
    throw DomilaError::message(connection.name + ": " + problem);
}

bool hasSecret(const ConnectionConfig &connection)
{
    return connection.secret && !connection.secret->empty();
}

void useTokenAsSecret(ConnectionConfig &connection, const std::string &token)
{
    connection.secret = token;
}

} // namespace domila
