/*
 * Gives a widget kind its identifier and its display text, and finds the kind again from the
 * identifier.
 */
#include "widgets/host/widgetsconfiguration.h"

#include <array>

namespace domila {

namespace {

// kindFromName searches only this list: a kind missing here is never found by name.
constexpr std::array kinds{WidgetKind::airConditioner, WidgetKind::television};

} // namespace

std::string kindName(WidgetKind kind)
{
    return kind == WidgetKind::airConditioner ? "AirConditioner" : "Television";
}

std::optional<WidgetKind> kindFromName(std::string_view name)
{
    for (WidgetKind kind : kinds) {
        if (kindName(kind) == name)
            return kind;
    }
    return std::nullopt;
}

std::string kindDisplayName(WidgetKind kind)
{
    return kind == WidgetKind::airConditioner ? "Air Conditioner" : "TV";
}

} // namespace domila
