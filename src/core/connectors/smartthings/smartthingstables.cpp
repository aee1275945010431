#include "core/connectors/smartthings/smartthingstables.h"

namespace domila::smartthings {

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

} // namespace domila::smartthings
