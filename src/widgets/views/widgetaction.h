#pragma once

#include "core/actions/deviceactions.h"

#include <functional>
#include <variant>

namespace domila {

// One press of a widget's button or a toggle's switch: the device action it runs.
using WidgetAction = std::variant<SetPowerIntent, TogglePowerIntent, AdjustTemperatureIntent, SetModeIntent, SetFanSpeedIntent,
                                  AdjustVolumeIntent, ToggleMuteIntent, ChangeChannelIntent, SetInputIntent>;

// Runs the action in this process; the host runs it off the main thread.
using ActionHandler = std::function<void(const WidgetAction &action)>;

} // namespace domila
