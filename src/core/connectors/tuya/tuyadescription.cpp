/*
 * Picks the "values" texts out of a Tuya device specification and answers questions about them.
 * fromResult() stores the texts unparsed; json() parses one on request, and options(), factor()
 * and range() each take their members from that object. An unknown code or a text that is not an
 * object gives them nothing to read, which yields an empty answer, except that factor() then
 * returns 1. Parsed objects are not kept, so each question parses its text again.
 */
#include "core/connectors/tuya/tuyadescription.h"

#include "core/connectors/tuya/tuyanumbers.h"
#include "core/model/jsonfields.h"
#include "core/model/jsontext.h"

#include <cmath>

namespace domila {

using Json = nlohmann::json;

namespace {

// Entries without a string code and a string text are skipped. Assigning through [] lets a later
// call replace what an earlier one stored, so the order of the calls in fromResult() matters.
void collect(const Json &result, const char *list, std::map<std::string, std::string> &values)
{
    const auto entries = result.find(list);
    if (entries == result.end() || !entries->is_array())
        return;
    for (const auto &entry : *entries) {
        if (!entry.is_object())
            continue;
        const auto code = entry.find("code");
        const auto text = entry.find("values");
        if (code != entry.end() && code->is_string() && text != entry.end() && text->is_string())
            values[code->get<std::string>()] = text->get<std::string>();
    }
}

// Takes an empty optional so that the result of json() can be passed straight in. The member is
// copied out, because the object it comes from is often a temporary.
std::optional<Json> member(const std::optional<Json> &object, const char *key)
{
    if (!object)
        return std::nullopt;
    const auto found = object->find(key);
    return found == object->end() ? std::nullopt : std::optional(*found);
}

} // namespace

TuyaDescription TuyaDescription::fromResult(const Json &result)
{
    TuyaDescription description;
    collect(result, "status", description.values);
    collect(result, "functions", description.values);
    return description;
}

std::optional<Json> TuyaDescription::json(const std::string &code) const
{
    const auto text = values.find(code);
    if (text == values.end())
        return std::nullopt;
    Json parsed = parseJson(text->second);
    return parsed.is_object() ? std::optional(std::move(parsed)) : std::nullopt;
}

std::vector<std::string> TuyaDescription::options(const std::string &code) const
{
    const auto range = member(json(code), "range");
    std::vector<std::string> options;
    if (!range || !range->is_array())
        return options;
    for (const auto &option : *range) {
        // One option that is not a string discards the whole list instead of leaving a partial
        // one.
        if (!option.is_string())
            return {};
        options.push_back(option.get<std::string>());
    }
    return options;
}

std::optional<double> TuyaDescription::factor(const std::string &code) const
{
    constexpr double largestScale = 9;
    const auto scale = member(json(code), "scale");
    if (!scale)
        return 1.0;
    const auto exponent = tuyanumbers::number(*scale);
    // A scale of 1 gives a factor of 10, so a raw 225 means 22.5; scales of -1, 1.5 or 10 give no
    // value.
    if (!exponent || *exponent < 0 || *exponent > largestScale || *exponent != std::floor(*exponent))
        return std::nullopt;
    return std::pow(10.0, *exponent);
}

std::optional<std::pair<std::int64_t, std::int64_t>> TuyaDescription::range(const std::string &code) const
{
    const auto object = json(code);
    const auto min = member(object, "min");
    const auto max = member(object, "max");
    const auto low = min ? tuyanumbers::wholeNumber(*min) : std::nullopt;
    const auto high = max ? tuyanumbers::wholeNumber(*max) : std::nullopt;
    // The two limits are not compared, so a caller cannot count on min being below max.
    if (!low || !high)
        return std::nullopt;
    return std::pair(*low, *high);
}

void to_json(Json &j, const TuyaDescription &value)
{
    j = Json{{"values", value.values}};
}

void from_json(const Json &j, TuyaDescription &value)
{
    // Only "values" is read, so other members of the object, such as the category that
    // TuyaDescriptionCache adds, do no harm.
    const Json &values = jsonfields::member(j, "values");
    if (!values.is_object())
        throw Json::type_error::create(302, "\"values\" must be an object", nullptr);
    value.values = values.get<std::map<std::string, std::string>>();
}

} // namespace domila
