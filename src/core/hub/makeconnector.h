#pragma once

#include "core/connections/connectionconfig.h"
#include "core/connectors/connector.h"

#include <memory>

namespace domila {

// Checks the record's settings for its kind and builds its connector; throws DomilaError with
// the connection's name in front when the record cannot work.
[[nodiscard]] std::unique_ptr<Connector> makeConnector(const ConnectionConfig &connection);

} // namespace domila
