/*
 * Reads an answer's JSON wrapper one field at a time, so a missing or wrongly typed field keeps
 * its default while the others are still taken over.
 */
#include "core/connectors/tuya/tuyaenvelope.h"

#include "core/connectors/tuya/tuyanumbers.h"
#include "core/model/jsontext.h"

namespace domila {

TuyaEnvelope TuyaEnvelope::parse(const std::string &body)
{
    TuyaEnvelope envelope;
    const auto document = parseJson(body);
    if (!document.is_object())
        return envelope;
    const auto success = document.find("success");
    // Only the JSON value true counts; the text "true" or the number 1 reads as a failure.
    envelope.success = success != document.end() && success->is_boolean() && success->get<bool>();
    // Copied whatever its type, so an explicit null replaces the default empty object.
    if (const auto result = document.find("result"); result != document.end())
        envelope.result = *result;
    if (const auto code = document.find("code"); code != document.end())
        envelope.code = tuyanumbers::wholeNumber(*code).value_or(0);
    if (const auto message = document.find("msg"); message != document.end() && message->is_string())
        envelope.message = message->get<std::string>();
    return envelope;
}

std::string TuyaEnvelope::failureText() const
{
    return "Tuya: " + message + " (" + std::to_string(code) + ")";
}

} // namespace domila
