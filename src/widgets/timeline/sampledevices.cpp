/*
 * Builds two fixed devices from constants, anew on each call and without a hub. Both are online
 * and switched on, with states that fit their own capabilities, so a widget model has something to
 * show in each of its texts.
 */
#include "widgets/timeline/sampledevices.h"

namespace domila {

// The target of 23 in a range of 18 to 30 fills 5/12 of the dial. The mode and fan speed are both
// in the lists above them, so each chip row has a selected chip.
AirConditioner sampleAirConditioner()
{
    return {.id = "sample",
            .name = "Bedroom AC",
            .online = true,
            .capabilities = {.minTemperature = 18,
                             .maxTemperature = 30,
                             .modes = {AcMode::cool, AcMode::dry, AcMode::fan, AcMode::automatic},
                             .fanSpeeds = {FanSpeed::low, FanSpeed::mid, FanSpeed::high, FanSpeed::automatic},
                             .swing = true,
                             .jet = true},
            .state = {.power = true,
                      .mode = AcMode::cool,
                      .fanSpeed = FanSpeed::mid,
                      .targetTemperature = 23,
                      .currentTemperature = 27,
                      .swing = true,
                      .jet = false}};
}

Television sampleTelevision()
{
    return {.id = "sample",
            .name = "Living Room TV",
            .online = true,
            .capabilities = {.maxVolume = 100, .inputs = {"TV", "HDMI 1", "HDMI 2", "HDMI 3"}, .channels = true},
            .state = {.power = true, .volume = 18, .muted = false, .input = "HDMI 1"}};
}

} // namespace domila
