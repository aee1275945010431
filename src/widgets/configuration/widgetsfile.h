#pragma once

#include "widgets/configuration/widgetsconfiguration.h"

#include <filesystem>

namespace domila::WidgetsFile {

// widgets.json in the shared container.
[[nodiscard]] std::filesystem::path defaultPath();

// The stored configuration; empty when the file is missing or cannot be read as one.
[[nodiscard]] WidgetsConfiguration load(const std::filesystem::path &path);

// Replaces the file atomically. A file that cannot be read as a configuration is first copied aside
// (widgets.json.unreadable-<time>), so what it held is never lost; throws when that copy fails.
void save(const std::filesystem::path &path, const WidgetsConfiguration &configuration);

} // namespace domila::WidgetsFile
