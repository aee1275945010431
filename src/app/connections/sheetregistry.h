#pragma once

#include "app/connections/sheets/connectsheet.h"

#include <memory>

namespace domila {

// The connection's sheet: its kind's own, with that kind's controls and QML section.
[[nodiscard]] std::unique_ptr<ConnectSheet> makeConnectSheet(DeviceStore &store, ConnectionConfig connection,
                                                             ConnectSheet::ClipboardText clipboard = {});

} // namespace domila
