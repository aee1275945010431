// A Hue bridge's answers as the connector reads them: the lights, the zigbee connectivity that marks
// some of them offline, the natural order of their names they are listed in, and the rooms, zones and scenes.

#include "fuzzing.h"

#include "core/connectors/hue/huehome.h"
#include "core/connectors/hue/huelight.h"
#include "core/connectors/hue/huesensors.h"
#include "core/connectors/hue/naturalorder.h"

#include <algorithm>

using namespace domila;

// Parts: the "resource/light" answer, the "resource/zigbee_connectivity" answer, then the "resource/room",
// "resource/zone" and "resource/scene" answers, then "resource/device", "temperature", "motion", "contact" and
// "device_power".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto texts = fuzzing::parts(data, size);
    const auto objects = HueLight::data(fuzzing::serviceAnswer(fuzzing::part(texts, 0)));
    const auto offline = HueLight::offlineOwners(HueLight::data(fuzzing::serviceAnswer(fuzzing::part(texts, 1))));
    std::vector<Light> lights;
    for (const auto &object : objects) {
        if (auto light = HueLight::light(object, offline)) {
            fuzzing::checkDevice(*light);
            lights.push_back(std::move(*light));
        }
    }
    const HueHome home(HueLight::data(fuzzing::serviceAnswer(fuzzing::part(texts, 2))),
                       HueLight::data(fuzzing::serviceAnswer(fuzzing::part(texts, 3))));
    for (const auto &object : HueLight::data(fuzzing::serviceAnswer(fuzzing::part(texts, 4)))) {
        if (const auto scene = home.scene(object))
            fuzzing::checkDevice(*scene);
    }
    const auto answer = [&](std::size_t index) { return HueLight::data(fuzzing::serviceAnswer(fuzzing::part(texts, index))); };
    for (const auto &sensor : HueSensors::sensors({answer(5), answer(6), answer(7), answer(8), answer(9)}, offline, home))
        fuzzing::checkDevice(sensor);
    // Sorting with an order that is not a strict weak one can leave a list unsorted.
    std::ranges::stable_sort(lights, naturalLess, &Light::name);
    if (!std::ranges::is_sorted(lights, naturalLess, &Light::name))
        fuzzing::fail("lights are not in natural order after sorting");
    return 0;
}
