#pragma once

#include "core/connections/connectorkind.h"

#include <QLocale>

#include <map>
#include <string>

namespace domila {

// The settings a new connection of the kind starts with, chosen by its kind from the user's region.
[[nodiscard]] std::map<std::string, std::string> connectionDefaults(ConnectorKind kind, const QLocale &locale);

} // namespace domila
