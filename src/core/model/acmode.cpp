/*
 * Maps air conditioner modes to stored text and to short and long display labels. rawValue is the
 * single source for the text form: acModeFromRaw searches it backwards instead of keeping a second
 * table.
 */
#include "core/model/acmode.h"

namespace domila {

std::string_view rawValue(AcMode mode)
{
    switch (mode) {
    case AcMode::cool: return "cool";
    case AcMode::dry: return "dry";
    case AcMode::fan: return "fan";
    case AcMode::automatic: return "auto";
    }
    // Reached only by a value outside the enumerators, since the switch has a case for each of
    // them.
    return "auto";
}

std::optional<AcMode> acModeFromRaw(std::string_view raw)
{
    // A new mode must also be added to allAcModes, or its own raw text would not be recognised
    // here.
    for (AcMode mode : allAcModes) {
        if (rawValue(mode) == raw)
            return mode;
    }
    return std::nullopt;
}

std::string shortLabel(AcMode mode)
{
    switch (mode) {
    case AcMode::cool: return "Cool";
    case AcMode::dry: return "Dry";
    case AcMode::fan: return "Fan";
    case AcMode::automatic: return "Auto";
    }
    return "Auto";
}

std::string longLabel(AcMode mode)
{
    switch (mode) {
    case AcMode::cool: return "Cooling";
    case AcMode::dry: return "Dehumidifying";
    case AcMode::fan: return "Fan only";
    case AcMode::automatic: return "Automatic";
    }
    return "Automatic";
}

} // namespace domila
