// An LG ThinQ air conditioner's state answer as the connector reads it.

#include "fuzzing.h"

#include "core/connectors/lgthinq/lgthinqstate.h"
#include "core/model/jsonlenient.h"

using namespace domila;
using nlohmann::json;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const json answer = fuzzing::serviceAnswer(std::string_view(reinterpret_cast<const char *>(data), size));
    // ThinQ wraps most answers as {"messageId": …, "response": <payload>}.
    const json *payload = lenient::memberAt(answer, {"response"});
    fuzzing::checkDevice(AirConditioner{.id = "ac",
                                        .name = "Air conditioner",
                                        .online = true,
                                        .capabilities = lgthinq::capabilities(),
                                        .state = lgthinq::readState(payload ? *payload : answer)});
    return 0;
}
