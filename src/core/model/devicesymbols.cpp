/*
 * Turns a mode into a symbol name and a TV's volume into display text.
 */
#include "core/model/devicesymbols.h"

namespace domila {

std::string_view modeSymbol(AcMode mode)
{
    switch (mode) {
    case AcMode::cool: return "snowflake";
    case AcMode::dry: return "drop";
    case AcMode::fan: return "wind";
    case AcMode::automatic: return "a.circle";
    }
    return {};
}

std::string volumeText(const TvState &state)
{
    // Muting hides the number without changing it: volume 12 shows as "12" again once unmuted.
    return state.muted ? "\u2014" : std::to_string(state.volume);
}

} // namespace domila
