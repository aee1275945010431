#pragma once

#include "widgets/timeline/widgetfamily.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace domila {

enum class WidgetKind { airConditioner, television };

// "AirConditioner" or "Television"; the toggles add "Power".
[[nodiscard]] std::string kindName(WidgetKind kind);
[[nodiscard]] std::optional<WidgetKind> kindFromName(std::string_view name);
// "Air Conditioner" or "TV", as menus name the kinds.
[[nodiscard]] std::string kindDisplayName(WidgetKind kind);
// What a widget or a toggle of the kind offers, shown where one is added.
[[nodiscard]] std::string widgetDescription(WidgetKind kind);
[[nodiscard]] std::string controlDescription(WidgetKind kind);

// The device a widget or toggle was set to; none means the first of its kind.
struct ChosenDevice {
    std::string id;
    std::string name;
    bool operator==(const ChosenDevice &) const = default;
};

struct DesktopPosition {
    int x = 0;
    int y = 0;
    bool operator==(const DesktopPosition &) const = default;
};

struct WidgetPlacement {
    WidgetKind kind = WidgetKind::airConditioner;
    WidgetFamily family = WidgetFamily::small;
    std::optional<ChosenDevice> device;
    // None until the user first moves it; the desktop then places it.
    std::optional<DesktopPosition> position;
    bool operator==(const WidgetPlacement &) const = default;
};

struct ControlPlacement {
    WidgetKind kind = WidgetKind::airConditioner;
    std::optional<ChosenDevice> device;
    bool operator==(const ControlPlacement &) const = default;
};

// What the widget host shows, in widgets.json in the shared container.
struct WidgetsConfiguration {
    std::vector<WidgetPlacement> widgets;
    std::vector<ControlPlacement> controls;
    [[nodiscard]] bool empty() const { return widgets.empty() && controls.empty(); }
    bool operator==(const WidgetsConfiguration &) const = default;
};

} // namespace domila
