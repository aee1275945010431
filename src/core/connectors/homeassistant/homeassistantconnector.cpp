/*
 * Presents a Home Assistant server's entities as devices and carries out commands on them through
 * its REST interface. A command first reads the entity, is then translated by callsFor into a list
 * of service calls, which are posted in order, and ends with a second read that gives the returned
 * device. The whole list is built before the first call goes out, so a command with an unsupported
 * part throws without changing anything on the server. Listing reads all states at once, and
 * watching is left to watchEntities.
 */
#include "core/connectors/homeassistant/homeassistantconnector.h"

#include "core/connectors/homeassistant/homeassistantentity.h"
#include "core/connectors/homeassistant/homeassistantwatch.h"
#include "core/model/domilaerror.h"
#include "core/net/urlcoding.h"

#include <algorithm>
#include <map>

namespace domila {

using nlohmann::json;
using namespace homeassistant;

namespace {

// The REST interface lives under "api" on the server's base address; the client joins it as path
// segments, so a base with or without a trailing "/" reaches the same place.
const std::string apiPath = "api/";

// Puts the entity id among the service's own fields, so data must be a JSON object. For
// "switch.kettle" with no further data the body is {"entity_id":"switch.kettle"}.
HomeAssistantConnector::ServiceCall serviceCall(const char *domain, const char *service, const std::string &entityId,
                                                json data = json::object())
{
    data["entity_id"] = entityId;
    return {domain, service, std::move(data)};
}

// "switch" of "switch.kettle".
std::string domainOf(const std::string &entityId)
{
    // An id without a dot comes back whole, since substr then runs to the end.
    return entityId.substr(0, entityId.find('.'));
}

// coverCalls looks actions up with at(), which throws for a missing key, so a new CoverAction
// needs a row here.
const std::map<CoverAction, const char *> coverServices{
    {CoverAction::open, "open_cover"}, {CoverAction::close, "close_cover"}, {CoverAction::stop, "stop_cover"}};

std::string fanModeFor(FanSpeed speed, const json &attributes)
{
    const auto fanModes = stringList(attributes, "fan_modes");
    // The first of the server's own list, not of ours: a server that lists two names for a speed gets its first.
    const auto it = std::ranges::find_if(fanModes, [speed](const std::string &fanMode) { return fanModeNames.valueOf(fanMode) == speed; });
    // Reached as well when the entity lists no fan modes at all.
    if (it == fanModes.end())
        throw DomilaError::unsupported("Fan speed " + label(speed));
    return *it;
}

// The server's own spelling of "swinging", or "off"; a unit without both cannot swing on command.
std::string swingModeFor(bool swing, const json &attributes)
{
    const auto swingModes = stringList(attributes, "swing_modes");
    const auto isOff = [](const std::string &mode) { return lowerCased(mode) == "off"; };
    // For the modes "off", "vertical", "both", true sends "vertical", the first that is not off,
    // and false sends "off".
    const auto moving = std::ranges::find_if_not(swingModes, isOff);
    if (moving == swingModes.end() || std::ranges::none_of(swingModes, isOff))
        throw DomilaError::unsupported("Swing");
    return swing ? *moving : "off";
}

[[noreturn]] void deviceNotFound()
{
    throw DomilaError::notFound("Device");
}

} // namespace

HomeAssistantConnector::HomeAssistantConnector(std::string baseURL, TokenProvider token)
    : m_baseURL(std::move(baseURL))
    , m_token(std::move(token))
{
}

HttpClient HomeAssistantConnector::http() const
{
    // The token provider is asked anew for each client, and each request here builds its own
    // client. A command that needs one service call therefore asks three times: for the first
    // read, the call and the second read.
    return HttpClient{.baseURL = m_baseURL, .headers = {{"Authorization", "Bearer " + m_token()}}, .serviceName = "Home Assistant"};
}

std::optional<json> HomeAssistantConnector::entityState(const std::string &entityId) const
{
    json state = http().request("GET", apiPath + "states/" + entityId);
    return state.is_object() ? std::optional(std::move(state)) : std::nullopt;
}

// The answer is dropped; send learns the outcome by reading the entity's state again.
void HomeAssistantConnector::call(const ServiceCall &serviceCall) const
{
    (void)http().request("POST", apiPath + "services/" + serviceCall.domain + "/" + serviceCall.service, serviceCall.data.dump());
}

std::vector<Device> HomeAssistantConnector::devices()
{
    const json states = http().request("GET", apiPath + "states");
    std::vector<Device> devices;
    // One element that is not an object empties the whole listing, so deviceFromState is handed
    // objects only. An entity it has no device for is merely skipped below.
    if (!states.is_array() || !std::ranges::all_of(states, [](const json &state) { return state.is_object(); }))
        return devices;
    for (const auto &state : states) {
        if (auto device = deviceFromState(state))
            devices.push_back(std::move(*device));
    }
    return devices;
}

// The shared first step of device and send: it gives the raw state along with the device, because
// the device alone does not serve callsFor, which also needs the attributes.
HomeAssistantConnector::Entity HomeAssistantConnector::entity(const std::string &nativeId) const
{
    // An id that is not one path segment ("../config") would reach another path with the user's token.
    if (!isPathSegment(nativeId))
        deviceNotFound();
    auto state = entityState(nativeId);
    auto device = state ? deviceFromState(*state) : std::nullopt;
    if (!device)
        deviceNotFound();
    // A device exists only if there was a state, so both can be dereferenced. The state is moved
    // out last, after the device was built from it.
    return {std::move(*state), std::move(*device)};
}

Device HomeAssistantConnector::device(const std::string &nativeId)
{
    return entity(nativeId).device;
}

Device HomeAssistantConnector::send(const DeviceCommand &command, const std::string &nativeId)
{
    const auto [state, device] = entity(nativeId);

    for (const auto &serviceCall : callsFor(command, nativeId, device, attributesOf(state)))
        call(serviceCall);

    // nativeId already passed the path check in entity. The state is read once, right after the
    // last call, and an entity gone by then is reported as not found although the calls were made.
    const auto after = entityState(nativeId);
    auto updated = after ? deviceFromState(*after) : std::nullopt;
    if (!updated)
        deviceNotFound();
    return std::move(*updated);
}

std::unique_ptr<DeviceWatch> HomeAssistantConnector::watch(WatchEvents events)
{
    // Hands over the token provider rather than one token.
    return watchEntities(m_baseURL, m_token, std::move(events));
}

// Command and device must be of matching types: a LightCommand for a Switch falls through to the
// exception, as does any command for a Camera, which has no branch here.
std::vector<HomeAssistantConnector::ServiceCall> HomeAssistantConnector::callsFor(const DeviceCommand &command, const std::string &entityId,
                                                                                  const Device &device, const json &attributes)
{
    if (std::holds_alternative<AcCommand>(command) && std::holds_alternative<AirConditioner>(device))
        return climateCalls(std::get<AcCommand>(command), entityId, std::get<AirConditioner>(device), attributes);
    if (std::holds_alternative<TvCommand>(command) && std::holds_alternative<Television>(device))
        return mediaCalls(std::get<TvCommand>(command), entityId);
    if (std::holds_alternative<LightCommand>(command) && std::holds_alternative<Light>(device))
        return lightCalls(std::get<LightCommand>(command), entityId, std::get<Light>(device));
    if (std::holds_alternative<SwitchCommand>(command) && std::holds_alternative<Switch>(device))
        return switchCalls(std::get<SwitchCommand>(command), entityId);
    if (std::holds_alternative<CoverCommand>(command) && std::holds_alternative<Cover>(device))
        return coverCalls(std::get<CoverCommand>(command), entityId, std::get<Cover>(device));
    if (std::holds_alternative<SceneCommand>(command) && std::holds_alternative<Scene>(device))
        return sceneCalls(entityId);
    throw DomilaError::unsupported("Command");
}

std::vector<HomeAssistantConnector::ServiceCall> HomeAssistantConnector::climateCalls(const AcCommand &command, const std::string &entityId,
                                                                                      const AirConditioner &current, const json &attributes)
{
    // Thrown before any call is built, so the other settings in the same command are not applied
    // either.
    if (command.jet)
        throw DomilaError::unsupported("Jet");
    std::vector<ServiceCall> calls;
    // An unset power equals neither false nor true and adds no power call.
    if (command.power == false)
        calls.push_back(serviceCall("climate", "turn_off", entityId));
    // Climate entities have no "turn on": setting the mode they were in switches them on.
    if (command.power == true && !command.mode)
        calls.push_back(serviceCall("climate", "set_hvac_mode", entityId, {{"hvac_mode", std::string(hvacModeNames.nameOf(current.state.mode))}}));
    // With power on and a mode in one command this is the only mode call, as the branch above
    // steps aside; the entity does not pass through its old mode first.
    if (command.mode)
        calls.push_back(serviceCall("climate", "set_hvac_mode", entityId, {{"hvac_mode", std::string(hvacModeNames.nameOf(*command.mode))}}));
    if (command.targetTemperature)
        calls.push_back(serviceCall("climate", "set_temperature", entityId, {{"temperature", *command.targetTemperature}}));
    // fanModeFor and swingModeFor throw when the entity offers no fitting mode, which discards the
    // calls collected so far.
    if (command.fanSpeed)
        calls.push_back(serviceCall("climate", "set_fan_mode", entityId, {{"fan_mode", fanModeFor(*command.fanSpeed, attributes)}}));
    if (command.swing)
        calls.push_back(serviceCall("climate", "set_swing_mode", entityId, {{"swing_mode", swingModeFor(*command.swing, attributes)}}));
    return calls;
}

// Each field that is set adds one call, with power first, so that volume, mute, source and channel
// follow a "turn_on".
std::vector<HomeAssistantConnector::ServiceCall> HomeAssistantConnector::mediaCalls(const TvCommand &command, const std::string &entityId)
{
    std::vector<ServiceCall> calls;
    if (command.power)
        calls.push_back(serviceCall("media_player", *command.power ? "turn_on" : "turn_off", entityId));
    // Percent becomes a fraction: 35 is sent as 0.35. The cast makes this a floating-point
    // division.
    if (command.volume)
        calls.push_back(serviceCall("media_player", "volume_set", entityId, {{"volume_level", static_cast<double>(*command.volume) / 100}}));
    if (command.muted)
        calls.push_back(serviceCall("media_player", "volume_mute", entityId, {{"is_volume_muted", *command.muted}}));
    if (command.input)
        calls.push_back(serviceCall("media_player", "select_source", entityId, {{"source", *command.input}}));
    // A channel step is sent as a track step: up is the next track, anything else the previous
    // one.
    if (command.channel)
        calls.push_back(serviceCall("media_player", *command.channel == TvChannel::up ? "media_next_track" : "media_previous_track", entityId));
    return calls;
}

// Gives at most one call. Off wins over a brightness in the same command, and a brightness needs
// no separate power call because it travels with "turn_on".
std::vector<HomeAssistantConnector::ServiceCall> HomeAssistantConnector::lightCalls(const LightCommand &command, const std::string &entityId,
                                                                                    const Light &current)
{
    // Checked before power, so a brightness for a light that cannot dim is refused even when the
    // command also switches it off.
    if (command.brightness && !current.capabilities.dimmable)
        throw DomilaError::unsupported("Brightness");
    if (command.power == false)
        return {serviceCall("light", "turn_off", entityId)};
    // Brightness is held within 1 to 100: 0 goes out as 1 and 150 as 100.
    if (command.brightness)
        return {serviceCall("light", "turn_on", entityId, {{"brightness_pct", std::clamp<std::int64_t>(*command.brightness, 1, 100)}})};
    if (command.power == true)
        return {serviceCall("light", "turn_on", entityId)};
    return {};
}

std::vector<HomeAssistantConnector::ServiceCall> HomeAssistantConnector::switchCalls(const SwitchCommand &command, const std::string &entityId)
{
    if (!command.power)
        return {};
    // The domain is taken from the id, so an entity listed as a Switch under another domain gets
    // that domain's service.
    return {serviceCall(domainOf(entityId).c_str(), *command.power ? "turn_on" : "turn_off", entityId)};
}

std::vector<HomeAssistantConnector::ServiceCall> HomeAssistantConnector::coverCalls(const CoverCommand &command, const std::string &entityId,
                                                                                    const Cover &current)
{
    // Both capability checks come before any call is built. Opening and closing have no such
    // check.
    if (command.action == CoverAction::stop && !current.capabilities.stop)
        throw DomilaError::unsupported("Stop");
    if (command.position && !current.capabilities.position)
        throw DomilaError::unsupported("Position");
    std::vector<ServiceCall> calls;
    if (command.action)
        calls.push_back(serviceCall("cover", coverServices.at(*command.action), entityId));
    // Follows the action when a command has both, so the position is the last thing asked of the
    // cover.
    if (command.position)
        calls.push_back(serviceCall("cover", "set_cover_position", entityId, {{"position", *command.position}}));
    return calls;
}

// callsFor passes no command along, since a scene can only be turned on.
std::vector<HomeAssistantConnector::ServiceCall> HomeAssistantConnector::sceneCalls(const std::string &entityId)
{
    return {serviceCall(domainOf(entityId).c_str(), "turn_on", entityId)};
}

} // namespace domila
