#pragma once

namespace domila {

// Starts the widget host beside the tray program. The host itself leaves at once when no widget or toggle
// is configured or when it already runs, so this never shows anything the user did not place.
void startWidgetHost();

} // namespace domila
