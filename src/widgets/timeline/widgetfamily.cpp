/*
 * Keeps the two words for each widget size in one table and searches it in both directions, so a
 * size and its short word always convert back to each other.
 */
#include "widgets/timeline/widgetfamily.h"

#include <algorithm>
#include <array>

namespace domila {

namespace {

struct FamilyNames {
    WidgetFamily family;
    const char *name;
    const char *shortName;
};

// Needs a row for every WidgetFamily value: namesOf dereferences its search result without
// checking for the end.
constexpr std::array names{FamilyNames{WidgetFamily::small, "systemSmall", "small"},
                           FamilyNames{WidgetFamily::medium, "systemMedium", "medium"},
                           FamilyNames{WidgetFamily::large, "systemLarge", "large"}};

const FamilyNames &namesOf(WidgetFamily family)
{
    return *std::find_if(names.begin(), names.end(), [family](const FamilyNames &each) { return each.family == family; });
}

} // namespace

std::string familyName(WidgetFamily family)
{
    return namesOf(family).name;
}

std::string shortName(WidgetFamily family)
{
    return namesOf(family).shortName;
}

std::optional<WidgetFamily> familyFromShortName(std::string_view name)
{
    // Compares the text, not the pointers, and exactly: "Small" and "systemSmall" both give none.
    const auto it = std::find_if(names.begin(), names.end(), [name](const FamilyNames &each) { return each.shortName == name; });
    return it == names.end() ? std::nullopt : std::optional(it->family);
}

} // namespace domila
