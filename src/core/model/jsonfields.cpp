/*
 * Reads typed fields from a JSON object and throws the library's own exception types when one does
 * not fit. Required readers go through member, which lets a null through for the type check to
 * reject; optional readers go through present, which treats null as absent. Both integer readers
 * share toInteger, so they accept the same numbers.
 */
#include "core/model/jsonfields.h"

#include <cmath>
#include <limits>

namespace domila::jsonfields {

namespace {

// Never returns, which lets toInteger end with this call and no return value.
[[noreturn]] void wrongType(const char *key, const char *expected)
{
    throw nlohmann::json::type_error::create(302, std::string("\"") + key + "\" must be " + expected, nullptr);
}

// Gives a pointer into object, valid only while that object is unchanged, or nullptr for a missing
// or null field.
const nlohmann::json *present(const nlohmann::json &object, const char *key)
{
    // Without this check an array or a string would look like an object with every optional field
    // absent.
    if (!object.is_object())
        throw nlohmann::json::type_error::create(302, "expected a JSON object", nullptr);
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

std::int64_t toInteger(const nlohmann::json &value, const char *key)
{
    // Non-negative integers are parsed as unsigned, so the upper bound is checked before
    // converting: 9223372036854775808 is one too large and ends in the error instead of turning
    // negative.
    if (value.is_number_integer() && (!value.is_number_unsigned() || value.get<std::uint64_t>() <= std::numeric_limits<std::int64_t>::max()))
        return value.get<std::int64_t>();
    if (value.is_number_float()) {
        // 3.0 is a whole number; 3.5 is not an integer.
        const double number = value.get<double>();
        // NaN fails the first test because it equals nothing, and infinity fails the second. The
        // limit lies just below the largest 64-bit integer, about 9.22e18, so the cast cannot
        // overflow.
        if (std::trunc(number) == number && std::fabs(number) < 9.2e18)
            return static_cast<std::int64_t>(number);
    }
    wrongType(key, "an integer");
}

} // namespace

std::string reason(const nlohmann::json::exception &error)
{
    const std::string text = error.what();
    // Cuts after the first "] ", so "[json.exception.type_error.302] expected a JSON object"
    // becomes "expected a JSON object". Text without that mark is returned whole.
    const auto end = text.find("] ");
    return end == std::string::npos ? text : text.substr(end + 2);
}

// The returned reference points into object and must not outlive it.
const nlohmann::json &member(const nlohmann::json &object, const char *key)
{
    if (!object.is_object())
        throw nlohmann::json::type_error::create(302, "expected a JSON object", nullptr);
    auto it = object.find(key);
    if (it == object.end())
        throw nlohmann::json::out_of_range::create(403, std::string("key \"") + key + "\" not found", nullptr);
    return *it;
}

bool boolean(const nlohmann::json &object, const char *key)
{
    const auto &value = member(object, key);
    if (!value.is_boolean())
        wrongType(key, "a boolean");
    return value.get<bool>();
}

double number(const nlohmann::json &object, const char *key)
{
    const auto &value = member(object, key);
    // Integers pass too, so 24 is read as 24.0.
    if (!value.is_number())
        wrongType(key, "a number");
    return value.get<double>();
}

std::int64_t integer(const nlohmann::json &object, const char *key)
{
    return toInteger(member(object, key), key);
}

std::string text(const nlohmann::json &object, const char *key)
{
    const auto &value = member(object, key);
    if (!value.is_string())
        wrongType(key, "a string");
    return value.get<std::string>();
}

std::optional<bool> optionalBoolean(const nlohmann::json &object, const char *key)
{
    const auto *value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        wrongType(key, "a boolean");
    return value->get<bool>();
}

std::optional<double> optionalNumber(const nlohmann::json &object, const char *key)
{
    const auto *value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        wrongType(key, "a number");
    return value->get<double>();
}

std::optional<std::int64_t> optionalInteger(const nlohmann::json &object, const char *key)
{
    const auto *value = present(object, key);
    if (!value)
        return std::nullopt;
    return toInteger(*value, key);
}

std::optional<std::string> optionalText(const nlohmann::json &object, const char *key)
{
    const auto *value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        wrongType(key, "a string");
    return value->get<std::string>();
}

} // namespace domila::jsonfields
