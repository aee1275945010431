#pragma once

#include "core/model/device.h"

#include <string>
#include <string_view>

namespace domila {

// How a device's state is drawn wherever it is shown, in the panel's cards and the desktop widgets alike.

[[nodiscard]] std::string_view modeSymbol(AcMode mode);

// The TV's volume as a number, or a dash while it is muted.
[[nodiscard]] std::string volumeText(const TvState &state);

} // namespace domila
