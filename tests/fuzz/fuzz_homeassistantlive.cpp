// Home Assistant's WebSocket events as the live reader keeps them: each part is one event body, applied
// in turn as subscribe_entities events (the even parts) or state_changed events (the odd ones) to one
// reader, as one socket's messages would be.

#include "fuzzing.h"

#include "core/connectors/homeassistant/homeassistantlive.h"

using namespace domila;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    homeassistant::LiveEntities entities;
    const auto texts = fuzzing::parts(data, size);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto event = fuzzing::serviceAnswer(texts[i]);
        const auto changes = i % 2 == 0 ? entities.applyCompressed(event) : entities.applyStateChanged(event);
        for (const auto &device : changes.changed)
            fuzzing::checkDevice(device);
    }
    return 0;
}
