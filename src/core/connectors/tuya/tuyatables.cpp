#include "core/connectors/tuya/tuyatables.h"

namespace domila::tuyatables {

std::pair<std::int64_t, std::int64_t> brightnessRange(const TuyaDescription &description, const std::string &code)
{
    if (const auto range = description.range(code))
        return *range;
    // Devices that give no range use the usual one of their code's generation.
    return code == "bright_value_v2" ? std::pair<std::int64_t, std::int64_t>{10, 1000}
                                     : std::pair<std::int64_t, std::int64_t>{25, 255};
}

} // namespace domila::tuyatables
