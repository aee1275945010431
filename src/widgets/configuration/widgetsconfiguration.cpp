/*
 * Maps a widget kind to its stored name and back, and to the texts shown to the user.
 */
#include "widgets/configuration/widgetsconfiguration.h"

#include <array>

namespace domila {

namespace {

// kindFromName searches only this list, so a kind missing here could be written by name but not
// read back.
constexpr std::array kinds{WidgetKind::airConditioner, WidgetKind::television};

} // namespace

std::string kindName(WidgetKind kind)
{
    // The widgets file stores these names; changing one makes existing files fail to decode.
    return kind == WidgetKind::airConditioner ? "AirConditioner" : "Television";
}

std::optional<WidgetKind> kindFromName(std::string_view name)
{
    for (WidgetKind kind : kinds) {
        // The match is exact: "television" gives none.
        if (kindName(kind) == name)
            return kind;
    }
    return std::nullopt;
}

std::string kindDisplayName(WidgetKind kind)
{
    return kind == WidgetKind::airConditioner ? "Air Conditioner" : "TV";
}

std::string widgetDescription(WidgetKind kind)
{
    return kind == WidgetKind::airConditioner ? "Temperature and controls. Right-click › Edit to choose the device."
                                              : "Power, volume, channel and input. Right-click › Edit to choose the TV.";
}

std::string controlDescription(WidgetKind kind)
{
    return kind == WidgetKind::airConditioner ? "Turns the chosen air conditioner on and off." : "Turns the chosen TV on and off.";
}

} // namespace domila
