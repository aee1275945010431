#pragma once

#include "core/model/device.h"

#include <string>

namespace domila {

// One-line summaries for cards and widgets.
[[nodiscard]] std::string statusLine(const AirConditioner &ac);
[[nodiscard]] std::string statusLine(const Television &tv);
[[nodiscard]] std::string statusLine(const Light &light);
[[nodiscard]] std::string statusLine(const Camera &camera);
// "On" or "Off".
[[nodiscard]] std::string statusLine(const Switch &device);
// "Open · 40%": where it is, and how far open where it tells.
[[nodiscard]] std::string statusLine(const Cover &cover);
// Its readings: "21.5°C · 48% · Closed · No motion · Battery 80%", each where the sensor has it.
[[nodiscard]] std::string statusLine(const Sensor &sensor);
[[nodiscard]] std::string statusLine(const Scene &scene);
[[nodiscard]] std::string statusLine(const Device &device);

// A temperature rounded half away from zero, as whole degrees ("24"); "--" when it has no sensible value.
[[nodiscard]] std::string wholeDegrees(double celsius);

} // namespace domila
