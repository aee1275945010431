#pragma once

#include "core/connections/connectorkind.h"

#include <QLocale>

#include <map>
#include <string>

namespace domila {

// The settings a new connection of the kind starts with, chosen from the user's region: LG's country
// ("US" in the United States, else "BR") with a fresh client id, and Tuya's data centre ("cn" in China,
// "eu" in Europe, else "us").
[[nodiscard]] std::map<std::string, std::string> connectionDefaults(ConnectorKind kind, const QLocale &locale);

// Whether the two-letter region code names a European country or territory.
[[nodiscard]] bool isEuropeanRegion(const QString &code);

} // namespace domila
