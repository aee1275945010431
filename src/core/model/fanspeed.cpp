/*
 * Maps fan speeds to stored text and display labels, with rawValue as the one table for both
 * directions of the stored form.
 */
#include "core/model/fanspeed.h"

namespace domila {

std::string_view rawValue(FanSpeed speed)
{
    switch (speed) {
    case FanSpeed::low: return "low";
    case FanSpeed::mid: return "mid";
    case FanSpeed::high: return "high";
    case FanSpeed::automatic: return "auto";
    }
    return "auto";
}

std::optional<FanSpeed> fanSpeedFromRaw(std::string_view raw)
{
    // Searches allFanSpeeds, so a speed missing from that array could be written but not read
    // back.
    for (FanSpeed speed : allFanSpeeds) {
        if (rawValue(speed) == raw)
            return speed;
    }
    return std::nullopt;
}

std::string label(FanSpeed speed)
{
    switch (speed) {
    case FanSpeed::low: return "Low";
    case FanSpeed::mid: return "Medium";
    case FanSpeed::high: return "High";
    case FanSpeed::automatic: return "Auto";
    }
    return "Auto";
}

} // namespace domila
