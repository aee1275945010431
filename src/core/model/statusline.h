#pragma once

#include "core/model/device.h"

#include <string>

namespace domila {

// One-line summaries for cards and widgets.
[[nodiscard]] std::string statusLine(const AirConditioner &ac);
[[nodiscard]] std::string statusLine(const Television &tv);
[[nodiscard]] std::string statusLine(const Light &light);
[[nodiscard]] std::string statusLine(const Camera &camera);
[[nodiscard]] std::string statusLine(const Device &device);

// A temperature rounded half away from zero, as whole degrees ("24"); "--" when it has no sensible value.
[[nodiscard]] std::string wholeDegrees(double celsius);

} // namespace domila
