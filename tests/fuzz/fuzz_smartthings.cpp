// A SmartThings device as the connector reads it: its description, which says what it is, and its
// status; and the commands a request makes from that status.

#include "fuzzing.h"

#include "core/connectors/smartthings/smartthingscommands.h"
#include "core/connectors/smartthings/smartthingsdevicereader.h"
#include "core/connectors/smartthings/smartthingsstatus.h"
#include "core/model/domilaerror.h"

using namespace domila;
using nlohmann::json;

// Parts: the "devices/<id>" answer (one entry of the device list), then the "devices/<id>/status" answer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto texts = fuzzing::parts(data, size);
    const json description = fuzzing::serviceAnswer(fuzzing::part(texts, 0));
    const json status = fuzzing::serviceAnswer(fuzzing::part(texts, 1));
    const auto device = smartthings::readDevice(description, status);
    if (!device)
        return 0;
    fuzzing::checkDevice(*device);
    const json &main = smartthings::mainStatus(status);
    for (const DeviceCommand &command : fuzzing::commandsFor(*device)) {
        try {
            // Posted as the connector posts them.
            (void)json{{"commands", smartthings::commandsFor(command, *device, main)}}.dump();
        } catch (const DomilaError &error) {
            // A field the device cannot take is refused before anything is sent.
            fuzzing::checkError(error);
        }
    }
    return 0;
}
