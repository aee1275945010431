/*
 * Works out a TV's next volume in two stages, a sum that cannot wrap and then a clamp.
 */
#include "core/model/volume.h"

#include <algorithm>
#include <limits>

namespace domila {

namespace {

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // Overflow needs both operands of one sign, so b alone tells which end was passed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

} // namespace

std::int64_t steppedVolume(const Television &tv, std::int64_t step)
{
    // Raised to 0 first, then lowered to the maximum.
    return std::min(std::max<std::int64_t>(saturatingAdd(tv.state.volume, step), 0), tv.capabilities.maxVolume);
}

} // namespace domila
