#include "widgets/timeline/widgetfamily.h"

#include <array>

namespace domila {

namespace {

constexpr std::array families{WidgetFamily::small, WidgetFamily::medium, WidgetFamily::large};

} // namespace

std::string familyName(WidgetFamily family)
{
    switch (family) {
    case WidgetFamily::small: return "systemSmall";
    case WidgetFamily::medium: return "systemMedium";
    case WidgetFamily::large: return "systemLarge";
    }
    return "systemLarge";
}

std::string shortName(WidgetFamily family)
{
    switch (family) {
    case WidgetFamily::small: return "small";
    case WidgetFamily::medium: return "medium";
    case WidgetFamily::large: return "large";
    }
    return "large";
}

std::optional<WidgetFamily> familyFromShortName(std::string_view name)
{
    for (WidgetFamily family : families) {
        if (shortName(family) == name)
            return family;
    }
    return std::nullopt;
}

} // namespace domila
