#include "core/connectors/tuya/tuyadescription.h"

#include "core/connectors/tuya/tuyanumbers.h"
#include "core/model/jsonfields.h"
#include "core/model/jsonlenient.h"
#include "core/model/jsontext.h"

#include <cmath>

namespace domila {

using Json = nlohmann::json;

namespace {

void collect(const Json &result, const char *list, std::map<std::string, std::string> &values)
{
    const Json *entries = lenient::member(result, list);
    if (!entries || !entries->is_array())
        return;
    for (const auto &entry : *entries) {
        const auto code = lenient::text(entry, "code");
        const auto text = lenient::text(entry, "values");
        if (code && text)
            values[*code] = *text;
    }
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
    const Json object = json(code).value_or(Json());
    return lenient::texts(lenient::member(object, "range")).value_or(std::vector<std::string>());
}

std::optional<double> TuyaDescription::factor(const std::string &code) const
{
    constexpr double largestScale = 9;
    const Json object = json(code).value_or(Json());
    const Json *scale = lenient::member(object, "scale");
    if (!scale)
        return 1.0;
    const auto exponent = lenient::number(scale);
    if (!exponent || *exponent < 0 || *exponent > largestScale || *exponent != std::floor(*exponent))
        return std::nullopt;
    return std::pow(10.0, *exponent);
}

std::optional<std::pair<std::int64_t, std::int64_t>> TuyaDescription::range(const std::string &code) const
{
    const Json object = json(code).value_or(Json());
    const Json *min = lenient::member(object, "min");
    const Json *max = lenient::member(object, "max");
    const auto low = min ? tuyanumbers::wholeNumber(*min) : std::nullopt;
    const auto high = max ? tuyanumbers::wholeNumber(*max) : std::nullopt;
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
