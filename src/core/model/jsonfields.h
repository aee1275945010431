#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

// Strict readers for stored and typed JSON: a missing key or a wrong type throws,
// so a record is decoded whole or not at all.
namespace domila::jsonfields {

[[nodiscard]] const nlohmann::json &member(const nlohmann::json &object, const char *key);
[[nodiscard]] bool boolean(const nlohmann::json &object, const char *key);
[[nodiscard]] double number(const nlohmann::json &object, const char *key);
[[nodiscard]] std::int64_t integer(const nlohmann::json &object, const char *key);
[[nodiscard]] std::string text(const nlohmann::json &object, const char *key);

// Missing or null gives no value; any other type throws.
[[nodiscard]] std::optional<bool> optionalBoolean(const nlohmann::json &object, const char *key);
[[nodiscard]] std::optional<double> optionalNumber(const nlohmann::json &object, const char *key);
[[nodiscard]] std::optional<std::int64_t> optionalInteger(const nlohmann::json &object, const char *key);
[[nodiscard]] std::optional<std::string> optionalText(const nlohmann::json &object, const char *key);

// The reason of a JSON error without the library's "[json.exception...]" prefix.
[[nodiscard]] std::string reason(const nlohmann::json::exception &error);

// Writes the value under key only when present.
template<typename T>
void putOptional(nlohmann::json &object, const char *key, const std::optional<T> &value)
{
    if (value)
        object[key] = *value;
}

} // namespace domila::jsonfields
