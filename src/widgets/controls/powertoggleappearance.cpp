/*
 * Derives a toggle's look and the intent of its click from the value alone, without touching the
 * device.
 */
#include "widgets/controls/powertoggleappearance.h"

namespace domila {

namespace {

std::string symbolFor(WidgetKind kind, bool isOn)
{
    // Kinds other than airConditioner get the television symbols.
    if (kind == WidgetKind::airConditioner)
        return isOn ? "snowflake.circle.fill" : "snowflake";
    return isOn ? "tv.fill" : "tv";
}

} // namespace

PowerToggleAppearance toggleAppearance(WidgetKind kind, const PowerControlValue &value)
{
    return {value.name, value.isOn, value.isOn ? "On" : "Off", symbolFor(kind, value.isOn)};
}

SetPowerIntent switchAction(const PowerControlValue &value)
{
    // A value that is on gives false; a missing id becomes an empty string.
    return {.value = !value.isOn, .deviceId = value.id.value_or("")};
}

} // namespace domila
