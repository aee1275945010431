#pragma once

#include <QPalette>

namespace domila {

// Widgets sit on the theme's fixed dark panel whatever the desktop's scheme, so the colours the theme derives
// from the application palette (primary text, faint fills) must come from a dark palette too.
[[nodiscard]] QPalette widgetPalette();

} // namespace domila
