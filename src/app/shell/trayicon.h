#pragma once

#include <QIcon>

namespace domila {

// The tray icon, drawn at 75 % opacity while nothing is switched on so a glance tells whether anything runs.
[[nodiscard]] QIcon trayIcon(bool anyPowered);

} // namespace domila
