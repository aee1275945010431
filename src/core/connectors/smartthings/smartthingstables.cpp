/*
 * Translates between our modes and fan speeds and the words SmartThings devices use. Each of our
 * values has one array of words, and both directions read the same arrays: modeToST and fanToST
 * return them, while fromST searches them for a reported word. chosenValue then picks the word to
 * send from such an array and the device's own list. Modes and speeds have separate arrays, which
 * matters because "auto" occurs in both.
 */
#include "core/connectors/smartthings/smartthingstables.h"

#include <algorithm>
#include <array>

namespace domila::smartthings {

namespace {

constexpr std::array<std::string_view, 1> coolValues{"cool"};
constexpr std::array<std::string_view, 1> dryValues{"dry"};
// The order within an array is a preference: the first word is sent when the device lists nothing.
// Any word added here is recognised in reports as well.
constexpr std::array<std::string_view, 3> fanOnlyValues{"wind", "fanOnly", "fan"};
constexpr std::array<std::string_view, 2> autoModeValues{"auto", "aIComfort"};

constexpr std::array<std::string_view, 1> lowValues{"low"};
constexpr std::array<std::string_view, 2> midValues{"medium", "mid"};
constexpr std::array<std::string_view, 2> highValues{"high", "turbo"};
constexpr std::array<std::string_view, 1> autoFanValues{"auto"};

template<typename Value, std::size_t count, typename Table>
std::optional<Value> fromST(const std::array<Value, count> &order, Table table, std::string_view value)
{
    // Goes through our values in the given order and returns the first whose words include value,
    // so "turbo" gives high. The match is exact, case included, and an unknown word gives nothing.
    const auto found = std::ranges::find_if(order, [&](Value candidate) { return std::ranges::find(table(candidate), value) != table(candidate).end(); });
    return found == order.end() ? std::nullopt : std::optional(*found);
}

} // namespace

std::span<const std::string_view> modeToST(AcMode mode)
{
    // The spans point at arrays that last as long as the program, so they may be kept. A value
    // outside the enumeration gets an empty span.
    switch (mode) {
    case AcMode::cool: return coolValues;
    case AcMode::dry: return dryValues;
    case AcMode::fan: return fanOnlyValues;
    case AcMode::automatic: return autoModeValues;
    }
    return {};
}

std::span<const std::string_view> fanToST(FanSpeed speed)
{
    switch (speed) {
    case FanSpeed::low: return lowValues;
    case FanSpeed::mid: return midValues;
    case FanSpeed::high: return highValues;
    case FanSpeed::automatic: return autoFanValues;
    }
    return {};
}

std::optional<AcMode> acModeFromST(std::string_view value)
{
    return fromST(allAcModes, modeToST, value);
}

std::optional<FanSpeed> fanSpeedFromST(std::string_view value)
{
    return fromST(allFanSpeeds, fanToST, value);
}

const std::vector<std::string> &defaultAcModes()
{
    // These are device words, not ours, since they replace a device's reported list and go through
    // the same matching. Each mode needs one of its words here to be offered by default.
    static const std::vector<std::string> modes{"cool", "dry", "wind", "auto"};
    return modes;
}

const std::vector<std::string> &defaultFanModes()
{
    static const std::vector<std::string> modes{"auto", "low", "medium", "high"};
    return modes;
}

std::optional<std::string> chosenValue(std::span<const std::string_view> values, const std::vector<std::string> &supported)
{
    if (supported.empty())
        return values.empty() ? std::nullopt : std::optional(std::string(values.front()));
    // The order of values decides, not the device's: for {"wind", "fanOnly", "fan"} and a device
    // listing {"fan", "fanOnly"} the result is "fanOnly". A device that lists words but none of
    // these gives nothing, with no fallback to the first.
    const auto found = std::ranges::find_if(values, [&](std::string_view value) { return std::ranges::find(supported, value) != supported.end(); });
    return found == values.end() ? std::nullopt : std::optional(std::string(*found));
}

} // namespace domila::smartthings
