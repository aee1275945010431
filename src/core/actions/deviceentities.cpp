/*
 * Decides whether a cover may be chosen unnamed: device classes garage, gate and door may not,
 * while other classes may.
 */
#include "core/actions/deviceentities.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace domila {

bool mayStandForItsKind(const Cover &cover)
{
    constexpr std::array openedOnlyWhenNamed{std::string_view("garage"), std::string_view("gate"), std::string_view("door")};
    return std::ranges::find(openedOnlyWhenNamed, cover.capabilities.deviceClass) == openedOnlyWhenNamed.end();
}

} // namespace domila
