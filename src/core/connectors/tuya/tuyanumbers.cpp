#include "core/connectors/tuya/tuyanumbers.h"

#include <cmath>
#include <limits>

namespace domila::tuyanumbers {

namespace {

constexpr double lowest = static_cast<double>(std::numeric_limits<std::int64_t>::min());
// 2^63 itself is out of range; every double below it converts exactly.
constexpr double beyondHighest = -lowest;

std::int64_t limited(double whole)
{
    // NaN compares false with both bounds, so without this test it would reach the cast.
    if (std::isnan(whole))
        return 0;
    if (whole < lowest)
        return std::numeric_limits<std::int64_t>::min();
    if (whole >= beyondHighest)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(whole);
}

} // namespace

std::optional<std::int64_t> wholeNumber(const nlohmann::json &value)
{
    // Comes before is_number_integer, which is also true for unsigned values: 2^63 read there
    // would turn negative.
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        return unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(unsignedValue);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    // Cut toward zero: 2.7 gives 2 and -2.7 gives -2.
    if (value.is_number_float())
        return limited(std::trunc(value.get<double>()));
    return std::nullopt;
}

std::int64_t rounded(double value)
{
    return limited(std::round(value));
}

} // namespace domila::tuyanumbers
