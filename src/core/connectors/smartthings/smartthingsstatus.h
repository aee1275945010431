#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Reading the "main" component of a SmartThings device status: components → main → capability →
// attribute → value. A missing step or a wrong type reads as no value, never as an error.
namespace domila::smartthings {

// status.components.main; an empty object when there is none.
[[nodiscard]] const nlohmann::json &mainStatus(const nlohmann::json &status);

// The value of main[capability][attribute], of any type; read it with the lenient readers.
[[nodiscard]] const nlohmann::json *value(const nlohmann::json &main, const char *capability, const char *attribute);
// The whole number of a numeric value, cut towards zero and kept within what an integer holds.
[[nodiscard]] std::optional<std::int64_t> integerValue(const nlohmann::json &main, const char *capability, const char *attribute);

// A television's input: the id SmartThings takes and the name people see.
struct Input {
    std::string id;
    std::string name;
};

// The Samsung inputs map when it holds objects, else the plain list of supported sources.
[[nodiscard]] std::vector<Input> inputs(const nlohmann::json &main);

// The capability that sets the input: the Samsung one when the device reports its inputs map.
[[nodiscard]] const char *inputCapability(const nlohmann::json &main);

} // namespace domila::smartthings
