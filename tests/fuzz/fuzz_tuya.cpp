// Tuya OpenAPI answers as the connector reads them: the envelope of every answer, a device object (alone,
// or in the "devices" list of a listing page), the description of its data points, and the
// data-point commands a request makes from both.

#include "fuzzing.h"

#include "core/connectors/tuya/tuyacommandtranslator.h"
#include "core/connectors/tuya/tuyadescription.h"
#include "core/connectors/tuya/tuyadevicereader.h"
#include "core/connectors/tuya/tuyaenvelope.h"
#include "core/connectors/tuya/tuyastatus.h"
#include "core/model/domilaerror.h"

#include <functional>

using namespace domila;
using nlohmann::json;

namespace {

// The result of a successful envelope; a failed one is thrown as its text, as TuyaClient does.
json result(const TuyaEnvelope &envelope)
{
    if (!envelope.success)
        throw DomilaError::message(envelope.failureText());
    return envelope.result;
}

// The device's description of its data points, asked for when a value needs it.
using Describe = std::function<TuyaDescription()>;

void readDevice(const json &object, const Describe &describe)
{
    const TuyaDeviceReader reader([&](const std::string &, const std::string &) { return describe(); });
    const auto device = reader.read(object);
    if (!device)
        return;
    fuzzing::checkDevice(*device);
    const TuyaStatus status(object);
    for (const DeviceCommand &command : fuzzing::commandsFor(*device)) {
        try {
            // Posted as the connector posts them.
            const TuyaDescription description = describe();
            (void)TuyaCommandTranslator(*device, status, description).translate(command).dump();
        } catch (const DomilaError &error) {
            // A field the device cannot take is refused before anything is sent.
            fuzzing::checkError(error);
        }
    }
}

} // namespace

// Parts: the device or listing answer, then the answer that describes the device's data points.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto texts = fuzzing::parts(data, size);
    const TuyaEnvelope answer = TuyaEnvelope::parse(std::string(fuzzing::part(texts, 0)));
    const TuyaEnvelope dataPoints = TuyaEnvelope::parse(std::string(fuzzing::part(texts, 1)));
    const Describe describe = [&] { return TuyaDescription::fromResult(result(dataPoints)); };
    try {
        const json object = result(answer);
        const auto listed = object.find("devices");
        if (listed != object.end() && listed->is_array()) {
            for (const json &entry : *listed)
                readDevice(entry, describe);
        } else {
            readDevice(object, describe);
        }
    } catch (const DomilaError &error) {
        // A failed answer fails the listing or the command with its text.
        fuzzing::checkError(error);
    }
    return 0;
}
