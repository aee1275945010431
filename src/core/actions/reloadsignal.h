#pragma once

#include <filesystem>

namespace domila {

// Asks every widget and power toggle to rebuild from fresh device state: rewrites the "reload"
// stamp in the shared container, which the widget host watches. Never throws.
void requestReload() noexcept;

[[nodiscard]] std::filesystem::path reloadStampPath();

} // namespace domila
