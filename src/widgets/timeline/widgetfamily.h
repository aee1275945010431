#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace domila {

// The three widget sizes. Usage events name them as the widget services of other desktops do.
enum class WidgetFamily { small, medium, large };

// "systemSmall", "systemMedium", "systemLarge".
[[nodiscard]] std::string familyName(WidgetFamily family);
// "small", "medium", "large": the words of widgets.json and the command line.
[[nodiscard]] std::string shortName(WidgetFamily family);
[[nodiscard]] std::optional<WidgetFamily> familyFromShortName(std::string_view name);

} // namespace domila
