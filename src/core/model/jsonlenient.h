#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// Lenient readers for what services answer: a missing key, a step that is no object or a value of another
// type gives no value, never an error, so an incomplete answer still reads with defaults.
namespace domila::lenient {

using Path = std::initializer_list<const char *>;

// The member under key, or null when value is not an object or lacks the key.
[[nodiscard]] const nlohmann::json *member(const nlohmann::json &value, const char *key);
// The member at the end of a path of keys, or null when a step is not an object or lacks the key.
[[nodiscard]] const nlohmann::json *memberAt(const nlohmann::json &value, Path path);
// The member under key when it is an object.
[[nodiscard]] const nlohmann::json *object(const nlohmann::json &value, const char *key);

// A value read as one type: none when it is missing or of another type.
[[nodiscard]] std::optional<std::string> text(const nlohmann::json *value);
[[nodiscard]] std::optional<double> number(const nlohmann::json *value);
[[nodiscard]] std::optional<bool> boolean(const nlohmann::json *value);
// Only an integer in the JSON counts; 3.0 does not.
[[nodiscard]] std::optional<std::int64_t> integer(const nlohmann::json *value);
// An integer, or a number without a fraction (3.0) well within what an integer holds.
[[nodiscard]] std::optional<std::int64_t> wholeNumber(const nlohmann::json *value);
// An array of strings; none when it is no array or any entry is not a string.
[[nodiscard]] std::optional<std::vector<std::string>> texts(const nlohmann::json *value);
// The strings among an array's entries, the others passed over; none when it is no array.
[[nodiscard]] std::optional<std::vector<std::string>> textEntries(const nlohmann::json *value);

[[nodiscard]] std::optional<std::string> text(const nlohmann::json &value, const char *key);
[[nodiscard]] std::optional<std::string> text(const nlohmann::json &value, Path path);
[[nodiscard]] std::optional<double> number(const nlohmann::json &value, const char *key);
[[nodiscard]] std::optional<double> number(const nlohmann::json &value, Path path);
[[nodiscard]] std::optional<bool> boolean(const nlohmann::json &value, const char *key);
[[nodiscard]] std::optional<bool> boolean(const nlohmann::json &value, Path path);

} // namespace domila::lenient
