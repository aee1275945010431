// A Hue bridge's answers as the connector reads them: the lights, the zigbee connectivity that marks
// some of them offline, and the natural order of their names they are listed in.

#include "fuzzing.h"

#include "core/connectors/hue/huelight.h"
#include "core/connectors/hue/naturalorder.h"

#include <algorithm>

using namespace domila;

// Parts: the "resource/light" answer, then the "resource/zigbee_connectivity" answer.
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
    // Sorting with an order that is not a strict weak one can leave a list unsorted.
    std::ranges::stable_sort(lights, naturalLess, &Light::name);
    if (!std::ranges::is_sorted(lights, naturalLess, &Light::name))
        fuzzing::fail("lights are not in natural order after sorting");
    return 0;
}
