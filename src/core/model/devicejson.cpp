/*
 * Converts devices, their parts and the commands for them to and from JSON, through to_json and
 * from_json overloads that nlohmann::json finds by argument type. Larger records lean on the
 * overloads of their parts, so reading an air conditioner reads its capabilities and state in
 * turn. The keys written for a type must stay the same as those its reader asks for. Bad enum
 * words and wrongly typed lists throw nlohmann exceptions. At the end, payloadJson writes
 * whichever device a variant holds, and commandFromJson picks the command type by its word.
 */
#include "core/model/devicejson.h"

#include "core/model/jsonfields.h"

#include <type_traits>
#include <variant>

namespace domila {

using namespace jsonfields;
using nlohmann::json;

namespace {

// Shared reader of the enums, with parse turning the word into a value and what naming the field
// in errors. The value is assigned only after parsing worked, so a failure leaves it as it was.
// Raw words match exactly: "open" reads as a cover status, while "Open" throws with unknown cover
// status "Open" in its message.
template<typename Enum, typename Parse>
void enumFromJson(const json &j, Enum &value, Parse parse, const char *what)
{
    if (!j.is_string())
        throw json::type_error::create(302, std::string(what) + " must be a string", nullptr);
    auto parsed = parse(j.template get<std::string>());
    if (!parsed)
        throw json::other_error::create(501, "unknown " + std::string(what) + " \"" + j.template get<std::string>() + "\"", nullptr);
    value = *parsed;
}

// Reads a nested record or enum through T's own from_json, so whatever that throws passes on to
// the caller.
template<typename T>
T record(const json &object, const char *key)
{
    return member(object, key).get<T>();
}

// Tests for an array first so that the error names the key, which nlohmann's own message would
// not. Elements are read by T's from_json, so a single unknown mode makes the whole list fail.
template<typename T>
std::vector<T> list(const json &object, const char *key)
{
    const auto &value = member(object, key);
    if (!value.is_array())
        throw json::type_error::create(302, std::string("\"") + key + "\" must be an array", nullptr);
    return value.get<std::vector<T>>();
}

} // namespace

// Without these overloads nlohmann would write and read enums as their underlying numbers, and
// reordering an enum would then change the meaning of stored JSON.
void to_json(json &j, AcMode value) { j = std::string(rawValue(value)); }
void from_json(const json &j, AcMode &value) { enumFromJson(j, value, acModeFromRaw, "mode"); }
void to_json(json &j, FanSpeed value) { j = std::string(rawValue(value)); }
void from_json(const json &j, FanSpeed &value) { enumFromJson(j, value, fanSpeedFromRaw, "fan speed"); }
void to_json(json &j, TvChannel value) { j = std::string(rawValue(value)); }
void from_json(const json &j, TvChannel &value) { enumFromJson(j, value, tvChannelFromRaw, "channel"); }

void to_json(json &j, const AcCapabilities &value)
{
    j = json{{"minTemperature", value.minTemperature}, {"maxTemperature", value.maxTemperature}, {"modes", value.modes},
             {"fanSpeeds", value.fanSpeeds},           {"swing", value.swing},                   {"jet", value.jet}};
}

void from_json(const json &j, AcCapabilities &value)
{
    // The values are matched to fields by position, so they must follow the order of the struct's
    // declaration. Swapping two of the same type, such as swing and jet, would still compile, and
    // a value left off the end would silently take its default. All the fields are read before the
    // assignment, so a throw leaves the old value whole. The other readers here work the same way.
    value = {number(j, "minTemperature"), number(j, "maxTemperature"), list<AcMode>(j, "modes"),
             list<FanSpeed>(j, "fanSpeeds"), boolean(j, "swing"),       boolean(j, "jet")};
}

void to_json(json &j, const AcState &value)
{
    j = json{{"power", value.power}, {"mode", value.mode}, {"fanSpeed", value.fanSpeed},
             {"targetTemperature", value.targetTemperature}, {"swing", value.swing}, {"jet", value.jet}};
    // Kept out of the braces above because it may be absent; putOptional takes the optional
    // itself.
    putOptional(j, "currentTemperature", value.currentTemperature);
}

void from_json(const json &j, AcState &value)
{
    value = {boolean(j, "power"),       record<AcMode>(j, "mode"), record<FanSpeed>(j, "fanSpeed"),
             number(j, "targetTemperature"), optionalNumber(j, "currentTemperature"), boolean(j, "swing"),
             boolean(j, "jet")};
}

void to_json(json &j, const AirConditioner &value)
{
    // The kind is not among the keys, so a reader must learn it elsewhere, as from deviceKindName,
    // before choosing a type.
    j = json{{"id", value.id}, {"name", value.name}, {"online", value.online},
             {"capabilities", value.capabilities}, {"state", value.state}};
    putOptional(j, "room", value.room);
}

void from_json(const json &j, AirConditioner &value)
{
    // The static names member is no part of an instance, so the list starts at id.
    value = {text(j, "id"), text(j, "name"), boolean(j, "online"), record<AcCapabilities>(j, "capabilities"),
             record<AcState>(j, "state"), optionalText(j, "room")};
}

void to_json(json &j, const TvCapabilities &value)
{
    j = json{{"maxVolume", value.maxVolume}, {"inputs", value.inputs}, {"channels", value.channels}};
}

void from_json(const json &j, TvCapabilities &value)
{
    value = {integer(j, "maxVolume"), list<std::string>(j, "inputs"), boolean(j, "channels")};
}

void to_json(json &j, const TvState &value)
{
    j = json{{"power", value.power}, {"volume", value.volume}, {"muted", value.muted}, {"input", value.input}};
}

void from_json(const json &j, TvState &value)
{
    value = {boolean(j, "power"), integer(j, "volume"), boolean(j, "muted"), text(j, "input")};
}

void to_json(json &j, const Television &value)
{
    j = json{{"id", value.id}, {"name", value.name}, {"online", value.online},
             {"capabilities", value.capabilities}, {"state", value.state}};
    putOptional(j, "room", value.room);
}

void from_json(const json &j, Television &value)
{
    value = {text(j, "id"), text(j, "name"), boolean(j, "online"), record<TvCapabilities>(j, "capabilities"),
             record<TvState>(j, "state"), optionalText(j, "room")};
}

// The inner braces are one key and value pair, which nlohmann makes into an object, such as
// {"dimmable": true}.
void to_json(json &j, const LightCapabilities &value) { j = json{{"dimmable", value.dimmable}}; }
void from_json(const json &j, LightCapabilities &value) { value = {boolean(j, "dimmable")}; }
void to_json(json &j, const LightState &value) { j = json{{"power", value.power}, {"brightness", value.brightness}}; }
void from_json(const json &j, LightState &value) { value = {boolean(j, "power"), integer(j, "brightness")}; }

void to_json(json &j, const Light &value)
{
    j = json{{"id", value.id}, {"name", value.name}, {"online", value.online},
             {"capabilities", value.capabilities}, {"state", value.state}};
    putOptional(j, "room", value.room);
}

void from_json(const json &j, Light &value)
{
    value = {text(j, "id"), text(j, "name"), boolean(j, "online"), record<LightCapabilities>(j, "capabilities"),
             record<LightState>(j, "state"), optionalText(j, "room")};
}

void to_json(json &j, const Camera &value)
{
    // A camera has no capabilities or state record; its stream fields sit beside the id.
    j = json{{"id", value.id}, {"name", value.name}, {"online", value.online},
             {"streamName", value.streamName}, {"streamURL", value.streamURL}};
    putOptional(j, "authHeader", value.authHeader);
    putOptional(j, "room", value.room);
}

void from_json(const json &j, Camera &value)
{
    value = {text(j, "id"), text(j, "name"), boolean(j, "online"), text(j, "streamName"), text(j, "streamURL"),
             optionalText(j, "authHeader"), optionalText(j, "room")};
}

void to_json(json &j, CoverStatus value) { j = std::string(rawValue(value)); }
void from_json(const json &j, CoverStatus &value) { enumFromJson(j, value, coverStatusFromRaw, "cover status"); }
void to_json(json &j, CoverAction value) { j = std::string(rawValue(value)); }
void from_json(const json &j, CoverAction &value) { enumFromJson(j, value, coverActionFromRaw, "cover action"); }

void to_json(json &j, const SwitchState &value) { j = json{{"power", value.power}}; }
void from_json(const json &j, SwitchState &value) { value = {boolean(j, "power")}; }

void to_json(json &j, const Switch &value)
{
    j = json{{"id", value.id}, {"name", value.name}, {"online", value.online}, {"state", value.state}};
    putOptional(j, "room", value.room);
}

void from_json(const json &j, Switch &value)
{
    value = {text(j, "id"), text(j, "name"), boolean(j, "online"), record<SwitchState>(j, "state"), optionalText(j, "room")};
}

void to_json(json &j, const CoverCapabilities &value)
{
    j = json{{"position", value.position}, {"stop", value.stop}, {"deviceClass", value.deviceClass}};
}

void from_json(const json &j, CoverCapabilities &value)
{
    value = {boolean(j, "position"), boolean(j, "stop"), text(j, "deviceClass")};
}

void to_json(json &j, const CoverState &value)
{
    j = json{{"status", value.status}};
    putOptional(j, "position", value.position);
}

void from_json(const json &j, CoverState &value)
{
    // The status goes through the reader for required members, the position through the one for
    // optional members.
    value = {record<CoverStatus>(j, "status"), optionalInteger(j, "position")};
}

void to_json(json &j, const Cover &value)
{
    j = json{{"id", value.id}, {"name", value.name}, {"online", value.online},
             {"capabilities", value.capabilities}, {"state", value.state}};
    putOptional(j, "room", value.room);
}

void from_json(const json &j, Cover &value)
{
    value = {text(j, "id"), text(j, "name"), boolean(j, "online"), record<CoverCapabilities>(j, "capabilities"),
             record<CoverState>(j, "state"), optionalText(j, "room")};
}

void to_json(json &j, const SensorState &value)
{
    // Starts from an empty object so that j is an object whichever readings the sensor has.
    j = json::object();
    putOptional(j, "temperature", value.temperature);
    putOptional(j, "humidity", value.humidity);
    putOptional(j, "open", value.open);
    putOptional(j, "motion", value.motion);
    putOptional(j, "battery", value.battery);
}

void from_json(const json &j, SensorState &value)
{
    value = {optionalNumber(j, "temperature"), optionalNumber(j, "humidity"), optionalBoolean(j, "open"),
             optionalBoolean(j, "motion"), optionalInteger(j, "battery")};
}

void to_json(json &j, const Sensor &value)
{
    j = json{{"id", value.id}, {"name", value.name}, {"online", value.online}, {"state", value.state}};
    putOptional(j, "room", value.room);
}

void from_json(const json &j, Sensor &value)
{
    value = {text(j, "id"), text(j, "name"), boolean(j, "online"), record<SensorState>(j, "state"), optionalText(j, "room")};
}

void to_json(json &j, const Scene &value)
{
    j = json{{"id", value.id}, {"name", value.name}, {"online", value.online}};
    putOptional(j, "room", value.room);
}

void from_json(const json &j, Scene &value)
{
    value = {text(j, "id"), text(j, "name"), boolean(j, "online"), optionalText(j, "room")};
}

void to_json(json &j, const AcCommand &value)
{
    // A command has no required field, so even one that sets nothing starts as an object, not
    // null.
    j = json::object();
    putOptional(j, "power", value.power);
    putOptional(j, "mode", value.mode);
    putOptional(j, "fanSpeed", value.fanSpeed);
    putOptional(j, "targetTemperature", value.targetTemperature);
    putOptional(j, "swing", value.swing);
    putOptional(j, "jet", value.jet);
}

namespace {

// An absent key and an explicit null both mean not set. A value that is there but is no string or
// no known word throws instead of being dropped. The null test must come before get, since
// enumFromJson refuses null as not a string.
template<typename Enum>
std::optional<Enum> optionalEnum(const json &object, const char *key)
{
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    return it->get<Enum>();
}

} // namespace

void from_json(const json &j, AcCommand &value)
{
    // Follows the field order of AcCommand, where the three booleans could be swapped without a
    // compile error.
    value = {optionalBoolean(j, "power"), optionalEnum<AcMode>(j, "mode"), optionalEnum<FanSpeed>(j, "fanSpeed"),
             optionalNumber(j, "targetTemperature"), optionalBoolean(j, "swing"), optionalBoolean(j, "jet")};
}

void to_json(json &j, const TvCommand &value)
{
    j = json::object();
    putOptional(j, "power", value.power);
    putOptional(j, "volume", value.volume);
    putOptional(j, "muted", value.muted);
    putOptional(j, "input", value.input);
    putOptional(j, "channel", value.channel);
}

void from_json(const json &j, TvCommand &value)
{
    value = {optionalBoolean(j, "power"), optionalInteger(j, "volume"), optionalBoolean(j, "muted"),
             optionalText(j, "input"), optionalEnum<TvChannel>(j, "channel")};
}

void to_json(json &j, const LightCommand &value)
{
    j = json::object();
    putOptional(j, "power", value.power);
    putOptional(j, "brightness", value.brightness);
}

void from_json(const json &j, LightCommand &value)
{
    value = {optionalBoolean(j, "power"), optionalInteger(j, "brightness")};
}

void to_json(json &j, const SwitchCommand &value)
{
    j = json::object();
    putOptional(j, "power", value.power);
}

void from_json(const json &j, SwitchCommand &value) { value = {optionalBoolean(j, "power")}; }

void to_json(json &j, const CoverCommand &value)
{
    j = json::object();
    putOptional(j, "action", value.action);
    putOptional(j, "position", value.position);
}

void from_json(const json &j, CoverCommand &value)
{
    value = {optionalEnum<CoverAction>(j, "action"), optionalInteger(j, "position")};
}

void to_json(json &j, const SceneCommand &) { j = json::object(); }
// The JSON is not looked at, because a scene command has no fields to fill.
void from_json(const json &, SceneCommand &value) { value = {}; }

json payloadJson(const Device &device)
{
    // The json conversion picks the to_json of the held kind, and gives visit the same return type
    // for all of them.
    return std::visit([](const auto &payload) { return json(payload); }, device);
}

const char *deviceKindName(const Device &device)
{
    return kindNames(device).json;
}

std::vector<std::string> commandKindWords()
{
    // The type_identity argument only carries the variant's type, letting the lambda deduce its
    // alternatives without building a command. The words come out in the variant's order, and a
    // command type added to DeviceCommand joins them by itself.
    return []<typename... Commands>(std::type_identity<std::variant<Commands...>>) {
        return std::vector<std::string>{Commands::Kind::names.commandWord...};
    }(std::type_identity<DeviceCommand>());
}

// Gives no command for a word that names none, but throws when the word is known and its JSON
// cannot be read. The range of a cover position is not tested here; checkCommand does that.
std::optional<DeviceCommand> commandFromJson(std::string_view word, const json &j)
{
    std::optional<DeviceCommand> command;
    // The fold tries the alternatives from left to right and stops at the first match. For
    // "light", the ac and tv words compare false, then j is read as a LightCommand and the comma
    // expression yields true, so the switch, cover and scene types are never tried.
    [&]<typename... Commands>(std::type_identity<std::variant<Commands...>>) {
        (void)((word == Commands::Kind::names.commandWord ? (command = j.get<Commands>(), true) : false) || ...);
    }(std::type_identity<DeviceCommand>());
    return command;
}

} // namespace domila
