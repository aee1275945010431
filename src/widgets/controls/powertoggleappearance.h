#pragma once

#include "widgets/controls/powercontrolvalue.h"
#include "widgets/configuration/widgetsconfiguration.h"
#include "widgets/views/widgetaction.h"

#include <string>

namespace domila {

// How a power toggle looks for a value, and what switching it runs.
struct PowerToggleAppearance {
    std::string title;
    bool isOn = false;
    // "On" or "Off".
    std::string label;
    std::string symbol;
    bool operator==(const PowerToggleAppearance &) const = default;
};

[[nodiscard]] PowerToggleAppearance toggleAppearance(WidgetKind kind, const PowerControlValue &value);
// Sets the device to the opposite of the state shown; a value without a device names none.
[[nodiscard]] SetPowerIntent switchAction(const PowerControlValue &value);

} // namespace domila
