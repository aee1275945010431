#pragma once

#include "core/model/device.h"

#include <cstdint>

namespace domila {

// The TV's volume moved by step and held within 0 and its maximum. A service may report any number,
// so the step saturates instead of overflowing, and a volume reported above the maximum comes back to it.
[[nodiscard]] std::int64_t steppedVolume(const Television &tv, std::int64_t step);

} // namespace domila
