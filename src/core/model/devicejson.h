#pragma once

#include "core/model/command.h"
#include "core/model/device.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// JSON forms of the device and command records: keys are the field names, absent optionals are
// omitted, and decoding fails whole on a missing key, a wrong type or an unknown enumeration text.
namespace domila {

void to_json(nlohmann::json &j, AcMode value);
void from_json(const nlohmann::json &j, AcMode &value);
void to_json(nlohmann::json &j, FanSpeed value);
void from_json(const nlohmann::json &j, FanSpeed &value);
void to_json(nlohmann::json &j, TvChannel value);
void from_json(const nlohmann::json &j, TvChannel &value);

void to_json(nlohmann::json &j, const AcCapabilities &value);
void from_json(const nlohmann::json &j, AcCapabilities &value);
void to_json(nlohmann::json &j, const AcState &value);
void from_json(const nlohmann::json &j, AcState &value);
void to_json(nlohmann::json &j, const AirConditioner &value);
void from_json(const nlohmann::json &j, AirConditioner &value);

void to_json(nlohmann::json &j, const TvCapabilities &value);
void from_json(const nlohmann::json &j, TvCapabilities &value);
void to_json(nlohmann::json &j, const TvState &value);
void from_json(const nlohmann::json &j, TvState &value);
void to_json(nlohmann::json &j, const Television &value);
void from_json(const nlohmann::json &j, Television &value);

void to_json(nlohmann::json &j, const LightCapabilities &value);
void from_json(const nlohmann::json &j, LightCapabilities &value);
void to_json(nlohmann::json &j, const LightState &value);
void from_json(const nlohmann::json &j, LightState &value);
void to_json(nlohmann::json &j, const Light &value);
void from_json(const nlohmann::json &j, Light &value);

void to_json(nlohmann::json &j, const Camera &value);
void from_json(const nlohmann::json &j, Camera &value);

void to_json(nlohmann::json &j, const AcCommand &value);
void from_json(const nlohmann::json &j, AcCommand &value);
void to_json(nlohmann::json &j, const TvCommand &value);
void from_json(const nlohmann::json &j, TvCommand &value);
void to_json(nlohmann::json &j, const LightCommand &value);
void from_json(const nlohmann::json &j, LightCommand &value);

void to_json(nlohmann::json &j, CoverStatus value);
void from_json(const nlohmann::json &j, CoverStatus &value);
void to_json(nlohmann::json &j, CoverAction value);
void from_json(const nlohmann::json &j, CoverAction &value);

void to_json(nlohmann::json &j, const SwitchState &value);
void from_json(const nlohmann::json &j, SwitchState &value);
void to_json(nlohmann::json &j, const Switch &value);
void from_json(const nlohmann::json &j, Switch &value);

void to_json(nlohmann::json &j, const CoverCapabilities &value);
void from_json(const nlohmann::json &j, CoverCapabilities &value);
void to_json(nlohmann::json &j, const CoverState &value);
void from_json(const nlohmann::json &j, CoverState &value);
void to_json(nlohmann::json &j, const Cover &value);
void from_json(const nlohmann::json &j, Cover &value);

void to_json(nlohmann::json &j, const SensorState &value);
void from_json(const nlohmann::json &j, SensorState &value);
void to_json(nlohmann::json &j, const Sensor &value);
void from_json(const nlohmann::json &j, Sensor &value);

void to_json(nlohmann::json &j, const Scene &value);
void from_json(const nlohmann::json &j, Scene &value);

void to_json(nlohmann::json &j, const SwitchCommand &value);
void from_json(const nlohmann::json &j, SwitchCommand &value);
void to_json(nlohmann::json &j, const CoverCommand &value);
void from_json(const nlohmann::json &j, CoverCommand &value);
void to_json(nlohmann::json &j, const SceneCommand &value);
void from_json(const nlohmann::json &j, SceneCommand &value);

// The payload's JSON form (the union itself has none).
[[nodiscard]] nlohmann::json payloadJson(const Device &device);
// "airConditioner", "tv", "light", "camera", "switch", "cover", "sensor" or "scene".
[[nodiscard]] const char *deviceKindName(const Device &device);

// The words that name the kinds of command ("ac", "tv", "light", "switch", "cover", "scene"), in the order of
// DeviceCommand.
[[nodiscard]] std::vector<std::string> commandKindWords();
// The command of the kind the word names, read from its JSON form as from_json reads it; nothing for a word
// that names no kind of command.
[[nodiscard]] std::optional<DeviceCommand> commandFromJson(std::string_view word, const nlohmann::json &j);

} // namespace domila
