#include "core/connectors/tuya/tuyaenvelope.h"

#include "core/connectors/tuya/tuyanumbers.h"
#include "core/model/jsonlenient.h"
#include "core/model/jsontext.h"

namespace domila {

TuyaEnvelope TuyaEnvelope::parse(const std::string &body)
{
    TuyaEnvelope envelope;
    const auto document = parseJson(body);
    if (!document.is_object())
        return envelope;
    envelope.success = lenient::boolean(document, "success").value_or(false);
    if (const nlohmann::json *result = lenient::member(document, "result"))
        envelope.result = *result;
    if (const nlohmann::json *code = lenient::member(document, "code"))
        envelope.code = tuyanumbers::wholeNumber(*code).value_or(0);
    if (auto message = lenient::text(document, "msg"))
        envelope.message = std::move(*message);
    return envelope;
}

std::string TuyaEnvelope::failureText() const
{
    return "Tuya: " + message + " (" + std::to_string(code) + ")";
}

} // namespace domila
