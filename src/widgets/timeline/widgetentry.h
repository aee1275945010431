#pragma once

#include "core/model/device.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace domila {

// What a widget draws: the device, or the text that says why there is none.
template<typename Payload>
struct WidgetEntry {
    std::chrono::system_clock::time_point date;
    std::optional<Payload> device;
    std::optional<std::string> error;
};

using ACEntry = WidgetEntry<AirConditioner>;
using TVEntry = WidgetEntry<Television>;

// The entries to show and when to ask again.
template<typename Payload>
struct Timeline {
    std::vector<WidgetEntry<Payload>> entries;
    std::chrono::system_clock::time_point reloadAfter;
};

} // namespace domila
