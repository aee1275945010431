/*
 * Converts connection records to and from JSON and formats failure text. Writing includes secret
 * settings as they stand, so a caller that must keep them out strips them first. Reading reports a
 * bad id, kind or settings value as a JSON exception, the same family a parse error belongs to.
 */
#include "core/connections/connectionconfig.h"

#include "core/model/jsonfields.h"

namespace domila {

using nlohmann::json;

std::optional<std::string> ConnectionConfig::setting(const std::string &key) const
{
    auto it = settings.find(key);
    if (it == settings.end() || it->second.empty())
        return std::nullopt;
    return it->second;
}

bool isSecretSetting(std::string_view key)
{
    return key == "refresh_token" || key == "client_secret";
}

void to_json(json &j, const ConnectionConfig &value)
{
    j = json{{"id", value.id.toString()}, {"kind", rawValue(value.kind)}, {"name", value.name}, {"settings", json::object()}};
    for (const auto &[key, setting] : value.settings)
        j["settings"][key] = setting;
    jsonfields::putOptional(j, "secret", value.secret);
}

void from_json(const json &j, ConnectionConfig &value)
{
    auto id = Uuid::parse(jsonfields::text(j, "id"));
    if (!id)
        throw json::other_error::create(501, "malformed connection id", nullptr);
    auto kind = connectorKindFromRaw(jsonfields::text(j, "kind"));
    if (!kind)
        throw json::other_error::create(501, "unknown connection kind", nullptr);
    const auto &settings = jsonfields::member(j, "settings");
    if (!settings.is_object())
        throw json::type_error::create(302, "\"settings\" must be an object", nullptr);
    // The whole record is built before it is assigned, so a throw from any field leaves value as
    // it was.
    value = {*id, *kind, jsonfields::text(j, "name"), settings.get<std::map<std::string, std::string>>(),
             jsonfields::optionalText(j, "secret")};
}

std::string failureLine(const ConnectionFailure &failure)
{
    // With the name "Den", the message "timeout" becomes "Den: timeout", while "Den: timeout" is
    // returned as it is.
    const std::string prefix = failure.name + ": ";
    return failure.message.starts_with(prefix) ? failure.message : prefix + failure.message;
}

} // namespace domila
