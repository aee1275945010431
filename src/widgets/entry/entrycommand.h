#pragma once

#include "core/hub/devicehub.h"
#include "widgets/configuration/widgetsconfiguration.h"

#include <optional>
#include <ostream>
#include <string>

namespace domila {

// `domila-widgets --entry KIND`: the entry a widget of that kind would draw, for status bars and scripts.
struct EntryRequest {
    WidgetKind kind = WidgetKind::airConditioner;
    WidgetFamily family = WidgetFamily::small;
    std::optional<std::string> deviceId;
    bool json = false;
};

// Prints one line: "name: status line", or the entry's text when it has no device. With json, an object
// with "text", "tooltip" and "class" (on, off or error) as Waybar reads it, and the entry's "date" and
// "device" or "error". Like a widget it never fails: a failure is the entry's text, with class "error".
void printEntry(const EntryRequest &request, std::ostream &out, const DeviceHub &hub = DeviceHub());

} // namespace domila
