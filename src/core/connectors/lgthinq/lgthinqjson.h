#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <string>

// Lenient readers for LG's answers: a missing or mistyped member gives no value, never an error, so an
// incomplete answer still reads with defaults.
namespace domila::lgthinq {

// The member at the end of the path of object keys, or null when a step is not an object or lacks the key.
[[nodiscard]] const nlohmann::json *memberAt(const nlohmann::json &value, std::initializer_list<const char *> path);
[[nodiscard]] std::optional<std::string> textAt(const nlohmann::json &value, std::initializer_list<const char *> path);
[[nodiscard]] std::optional<double> numberAt(const nlohmann::json &value, std::initializer_list<const char *> path);
[[nodiscard]] std::optional<bool> booleanAt(const nlohmann::json &value, std::initializer_list<const char *> path);

} // namespace domila::lgthinq
