/*
 * Implements the named device actions and the table that runs them by definition. Each action
 * pairs a static definition with a perform() that hands its work to run(), which logs the usage,
 * executes the step and then requests a reload. Callers may fill an action's fields and call
 * perform() directly, or go through deviceActions(), where typed values pass through Parameters, a
 * maker builds the action and perform() follows. The field names used by the makers must match
 * those in the definitions, since values and defaults are looked up by that text.
 */
#include "core/actions/deviceactions.h"

#include "core/actions/reloadsignal.h"
#include "core/model/domilaerror.h"
#include "core/model/volume.h"
#include "core/usage/usagelog.h"

#include <algorithm>
#include <stdexcept>

namespace domila {

namespace {

using Type = ParameterType;

// The frame every action shares: the usage event first (failed runs count too), the reload last
// (only after success).
template<typename Step>
void run(const ActionDefinition &definition, Step step)
{
    UsageLog::action(definition.typeName);
    // An exception leaves from here and skips the reload. A step that merely returns early, such
    // as a volume change on a TV that is off, still counts as success and gets one.
    step();
    requestReload();
}

// Typed values of one run, falling back to the declared defaults.
class Parameters {
public:
    Parameters(const ActionDefinition &definition, const ParameterValues &values)
        : m_definition(definition)
        , m_values(values)
    {
    }

    // These three getters throw std::bad_variant_access when the stored value has another type, so
    // callers must supply values typed as the definition declares.
    [[nodiscard]] bool boolean(const std::string &field) const { return std::get<bool>(value(field)); }
    [[nodiscard]] std::int64_t integer(const std::string &field) const { return std::get<std::int64_t>(value(field)); }
    [[nodiscard]] std::string text(const std::string &field) const { return std::get<std::string>(value(field)); }

private:
    // A given value wins over the declared default. For AdjustVolumeIntent without "delta", the
    // map has no entry, the definition supplies 2, and integer("delta") returns 2.
    [[nodiscard]] ParameterValue value(const std::string &field) const
    {
        if (auto it = m_values.find(field); it != m_values.end())
            return it->second;
        auto declared = std::find_if(m_definition.parameters.begin(), m_definition.parameters.end(),
                                     [&](const ActionParameter &candidate) { return candidate.field == field; });
        // A default comes out as a 64-bit integer, so it suits integer parameters only: boolean()
        // or text() would throw on it.
        if (declared != m_definition.parameters.end() && declared->defaultValue)
            return *declared->defaultValue;
        // Reached both for a declared parameter without a default and for a field name the
        // definition does not contain.
        throw std::invalid_argument("missing parameter " + field);
    }

    // Both members are references, so an instance must not outlive the definition or the value map
    // it was built from.
    const ActionDefinition &m_definition;
    const ParameterValues &m_values;
};

} // namespace

const ActionDefinition &SetPowerIntent::definition()
{
    // Built once, on the first call, and shared from then on, so returned references stay valid
    // while the program runs. The empty braces closing each parameter mean that it has no default
    // and must be given.
    static const ActionDefinition d{"SetPowerIntent", "Turn On or Off", {{"value", "On", Type::boolean, {}}, {"deviceId", "Device", Type::text, {}}}};
    return d;
}

void SetPowerIntent::perform(const DeviceHub &hub) const
{
    run(definition(), [&] { hub.setPower(value, deviceId); });
}

const ActionDefinition &TogglePowerIntent::definition()
{
    static const ActionDefinition d{"TogglePowerIntent", "Toggle Power",
                                    {{"deviceId", "Device", Type::text, {}}, {"currentlyOn", "Currently On", Type::boolean, {}}}};
    return d;
}

void TogglePowerIntent::perform(const DeviceHub &hub) const
{
    // The new state comes from the caller's view, not from the device: currentlyOn = true sends
    // off, even if the device has been switched off in the meantime.
    run(definition(), [&] { hub.setPower(!currentlyOn, deviceId); });
}

const ActionDefinition &AdjustTemperatureIntent::definition()
{
    // The default of 1 is also written in the struct's own initializer. Direct callers get that
    // one and the action table gets this one, so change both together.
    static const ActionDefinition d{"AdjustTemperatureIntent", "Adjust Temperature",
                                    {{"deviceId", "Air Conditioner", Type::text, {}}, {"delta", "Change", Type::integer, 1}}};
    return d;
}

void AdjustTemperatureIntent::perform(const DeviceHub &hub) const
{
    run(definition(), [&] {
        // The current state is read first because the target is relative to it.
        const AirConditioner ac = hub.airConditioner(deviceId);
        // Leaves only the step, not run(): nothing is sent to a unit that is off, yet the reload
        // is still requested.
        if (!ac.state.power)
            return;
        // Lower bound first, then upper: a unit reporting min above max gets its max.
        double target = ac.state.targetTemperature + static_cast<double>(delta);
        // With a range of 16 to 30 and a target of 29, a delta of 5 gives 34, which ends as 30.
        if (target < ac.capabilities.minTemperature)
            target = ac.capabilities.minTemperature;
        if (target > ac.capabilities.maxTemperature)
            target = ac.capabilities.maxTemperature;
        // No command is sent when clamping leaves the target where it was: already at a maximum of
        // 30, a delta of 1 gives 31, then 30 again.
        if (target != ac.state.targetTemperature)
            hub.send(AcCommand{.targetTemperature = target}, deviceId);
    });
}

const ActionDefinition &SetModeIntent::definition()
{
    static const ActionDefinition d{"SetModeIntent", "Set Mode", {{"deviceId", "Air Conditioner", Type::text, {}}, {"mode", "Mode", Type::text, {}}}};
    return d;
}

void SetModeIntent::perform(const DeviceHub &hub) const
{
    run(definition(), [&] {
        // Parsed before anything is sent, so an unknown word reaches no device. The usage event
        // has already been logged by then, and the exception prevents the reload.
        const auto parsed = acModeFromRaw(mode);
        if (!parsed)
            throw DomilaError::message("Invalid mode: " + mode);
        hub.send(AcCommand{.mode = *parsed}, deviceId);
    });
}

const ActionDefinition &SetFanSpeedIntent::definition()
{
    static const ActionDefinition d{"SetFanSpeedIntent", "Set Fan Speed",
                                    {{"deviceId", "Air Conditioner", Type::text, {}}, {"speed", "Fan Speed", Type::text, {}}}};
    return d;
}

void SetFanSpeedIntent::perform(const DeviceHub &hub) const
{
    run(definition(), [&] {
        // Same order as for the mode: an unknown speed throws before the hub is asked to send.
        const auto parsed = fanSpeedFromRaw(speed);
        if (!parsed)
            throw DomilaError::message("Invalid fan speed: " + speed);
        hub.send(AcCommand{.fanSpeed = *parsed}, deviceId);
    });
}

const ActionDefinition &AdjustVolumeIntent::definition()
{
    // The default of 2 is repeated in the struct's initializer; keep the two equal.
    static const ActionDefinition d{"AdjustVolumeIntent", "Adjust Volume", {{"deviceId", "TV", Type::text, {}}, {"delta", "Change", Type::integer, 2}}};
    return d;
}

void AdjustVolumeIntent::perform(const DeviceHub &hub) const
{
    run(definition(), [&] {
        const Television tv = hub.television(deviceId);
        if (!tv.state.power)
            return;
        // An absurd delta from an automation saturates instead of wrapping around.
        const std::int64_t volume = steppedVolume(tv, delta);
        // A step that does not change the volume, such as a delta of 0 or one held back at a
        // limit, sends no command.
        if (volume != tv.state.volume)
            hub.send(TvCommand{.volume = volume}, deviceId);
    });
}

const ActionDefinition &ToggleMuteIntent::definition()
{
    static const ActionDefinition d{"ToggleMuteIntent", "Toggle Mute",
                                    {{"deviceId", "TV", Type::text, {}}, {"currentlyMuted", "Currently Muted", Type::boolean, {}}}};
    return d;
}

void ToggleMuteIntent::perform(const DeviceHub &hub) const
{
    // Inverts the state the caller passed in, without asking the TV, so a stale currentlyMuted
    // repeats the present state instead of changing it.
    run(definition(), [&] { hub.send(TvCommand{.muted = !currentlyMuted}, deviceId); });
}

const ActionDefinition &ChangeChannelIntent::definition()
{
    static const ActionDefinition d{"ChangeChannelIntent", "Change Channel", {{"deviceId", "TV", Type::text, {}}, {"up", "Up", Type::boolean, {}}}};
    return d;
}

void ChangeChannelIntent::perform(const DeviceHub &hub) const
{
    run(definition(), [&] { hub.send(TvCommand{.channel = up ? TvChannel::up : TvChannel::down}, deviceId); });
}

const ActionDefinition &SetInputIntent::definition()
{
    static const ActionDefinition d{"SetInputIntent", "Change Input", {{"deviceId", "TV", Type::text, {}}, {"input", "Input", Type::text, {}}}};
    return d;
}

void SetInputIntent::perform(const DeviceHub &hub) const
{
    // The input is passed on as given; unlike the mode and fan speed, it is not matched against a
    // fixed set of words here.
    run(definition(), [&] { hub.send(TvCommand{.input = input}, deviceId); });
}

// A scene runs, and a cover moves, by one command each.
const ActionDefinition &ActivateIntent::definition()
{
    static const ActionDefinition d{"ActivateIntent", "Activate Scene", {{"deviceId", "Scene", Type::text, {}}}};
    return d;
}

void ActivateIntent::perform(const DeviceHub &hub) const
{
    // The command has no fields set: the device id alone says which scene to run.
    run(definition(), [&] { hub.send(SceneCommand{}, deviceId); });
}

const ActionDefinition &OpenCoverIntent::definition()
{
    static const ActionDefinition d{"OpenCoverIntent", "Open Cover", {{"deviceId", "Cover", Type::text, {}}}};
    return d;
}

void OpenCoverIntent::perform(const DeviceHub &hub) const
{
    run(definition(), [&] { hub.send(CoverCommand{.action = CoverAction::open}, deviceId); });
}

const ActionDefinition &CloseCoverIntent::definition()
{
    static const ActionDefinition d{"CloseCoverIntent", "Close Cover", {{"deviceId", "Cover", Type::text, {}}}};
    return d;
}

void CloseCoverIntent::perform(const DeviceHub &hub) const
{
    run(definition(), [&] { hub.send(CoverCommand{.action = CoverAction::close}, deviceId); });
}

const ActionDefinition &StopCoverIntent::definition()
{
    static const ActionDefinition d{"StopCoverIntent", "Stop Cover", {{"deviceId", "Cover", Type::text, {}}}};
    return d;
}

void StopCoverIntent::perform(const DeviceHub &hub) const
{
    run(definition(), [&] { hub.send(CoverCommand{.action = CoverAction::stop}, deviceId); });
}

const ActionDefinition &SetCoverPositionIntent::definition()
{
    // The position has no default here, so the action table throws when it is left out, although
    // the struct's own field starts at 0.
    static const ActionDefinition d{"SetCoverPositionIntent", "Set Cover Position",
                                    {{"deviceId", "Cover", Type::text, {}}, {"position", "Position (0 to 100, fully open)", Type::integer, {}}}};
    return d;
}

void SetCoverPositionIntent::perform(const DeviceHub &hub) const
{
    run(definition(), [&] { hub.send(CoverCommand{.position = position}, deviceId); });
}

namespace {

// Builds the action from typed values with the given maker, then performs it.
template<typename Intent, typename Make>
DeviceAction entry(Make make)
{
    // The definition is kept by reference, which works because it is a static object. The action
    // is built before perform() starts, so a missing parameter throws before any usage is logged.
    return {Intent::definition(), [make](const ParameterValues &values, const DeviceHub &hub) {
                make(Parameters(Intent::definition(), values)).perform(hub);
            }};
}

} // namespace

const std::vector<DeviceAction> &deviceActions()
{
    using P = const Parameters &;
    // Built on first use; the order here is the order users see. Makers fill the structs by
    // position, so their arguments must follow the field order: SetPowerIntent takes its value
    // first, the others the device id. A new action needs an entry here to be found at run time.
    static const std::vector<DeviceAction> actions{
        entry<SetPowerIntent>([](P p) { return SetPowerIntent{p.boolean("value"), p.text("deviceId")}; }),
        entry<TogglePowerIntent>([](P p) { return TogglePowerIntent{p.text("deviceId"), p.boolean("currentlyOn")}; }),
        entry<AdjustTemperatureIntent>([](P p) { return AdjustTemperatureIntent{p.text("deviceId"), p.integer("delta")}; }),
        entry<SetModeIntent>([](P p) { return SetModeIntent{p.text("deviceId"), p.text("mode")}; }),
        entry<SetFanSpeedIntent>([](P p) { return SetFanSpeedIntent{p.text("deviceId"), p.text("speed")}; }),
        entry<AdjustVolumeIntent>([](P p) { return AdjustVolumeIntent{p.text("deviceId"), p.integer("delta")}; }),
        entry<ToggleMuteIntent>([](P p) { return ToggleMuteIntent{p.text("deviceId"), p.boolean("currentlyMuted")}; }),
        entry<ChangeChannelIntent>([](P p) { return ChangeChannelIntent{p.text("deviceId"), p.boolean("up")}; }),
        entry<SetInputIntent>([](P p) { return SetInputIntent{p.text("deviceId"), p.text("input")}; }),
        entry<ActivateIntent>([](P p) { return ActivateIntent{p.text("deviceId")}; }),
        entry<OpenCoverIntent>([](P p) { return OpenCoverIntent{p.text("deviceId")}; }),
        entry<CloseCoverIntent>([](P p) { return CloseCoverIntent{p.text("deviceId")}; }),
        entry<StopCoverIntent>([](P p) { return StopCoverIntent{p.text("deviceId")}; }),
        entry<SetCoverPositionIntent>([](P p) { return SetCoverPositionIntent{p.text("deviceId"), p.integer("position")}; }),
    };
    return actions;
}

} // namespace domila
