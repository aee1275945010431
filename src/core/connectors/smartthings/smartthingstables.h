#pragma once

#include "core/model/acmode.h"
#include "core/model/aliastable.h"
#include "core/model/fanspeed.h"

#include <optional>
#include <string>
#include <vector>

// Two-way tables between our modes and fan speeds and the values SmartThings devices report and take.
namespace domila::smartthings {

// Each value's SmartThings values in the order they are preferred when sending.
inline constexpr auto acModeValues = aliasTable<AcMode>(NameCase::exact, {
    {AcMode::cool, {"cool"}},
    {AcMode::dry, {"dry"}},
    {AcMode::fan, {"wind", "fanOnly", "fan"}},
    {AcMode::automatic, {"auto", "aIComfort"}},
});

inline constexpr auto fanModeValues = aliasTable<FanSpeed>(NameCase::exact, {
    {FanSpeed::low, {"low"}},
    {FanSpeed::mid, {"medium", "mid"}},
    {FanSpeed::high, {"high", "turbo"}},
    {FanSpeed::automatic, {"auto"}},
});

// What devices that list no supported values are taken to support.
[[nodiscard]] const std::vector<std::string> &defaultAcModes();
[[nodiscard]] const std::vector<std::string> &defaultFanModes();

// The value's first SmartThings value that the device supports; its first when the device lists nothing.
template<typename Value, std::size_t rowCount>
[[nodiscard]] std::optional<std::string> chosenValue(const AliasTable<Value, rowCount> &table, Value value,
                                                     const std::vector<std::string> &supported)
{
    if (supported.empty())
        return std::string(table.nameOf(value));
    return table.offeredName(value, supported);
}

} // namespace domila::smartthings
