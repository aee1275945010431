// Home Assistant's entity states as the connector reads them (the "states" listing, or one entity's
// state before and after a command), and the service calls a command makes from what it read.

#include "fuzzing.h"

#include "core/connectors/homeassistant/homeassistantconnector.h"
#include "core/connectors/homeassistant/homeassistantentity.h"
#include "core/model/domilaerror.h"

using namespace domila;
using nlohmann::json;

namespace {

void readState(const json &state)
{
    const auto device = homeassistant::deviceFromState(state);
    if (!device)
        return;
    fuzzing::checkDevice(*device);
    for (const DeviceCommand &command : fuzzing::commandsFor(*device)) {
        try {
            const auto calls = HomeAssistantConnector::callsFor(command, deviceId(*device), *device, homeassistant::attributesOf(state));
            // Posted as the connector posts them.
            for (const auto &call : calls)
                (void)call.data.dump();
        } catch (const DomilaError &error) {
            // A field the entity cannot take is refused before anything is sent.
            fuzzing::checkError(error);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const json answer = fuzzing::serviceAnswer(std::string_view(reinterpret_cast<const char *>(data), size));
    if (answer.is_array()) {
        for (const json &state : answer)
            readState(state);
    } else {
        readState(answer);
    }
    return 0;
}
