#pragma once

#include "core/connections/connectorkind.h"

#include <QString>

namespace domila {

// The symbol of a connection kind, the same in the list, the catalogue and the sheet's header.
[[nodiscard]] QString kindSymbol(ConnectorKind kind);

} // namespace domila
