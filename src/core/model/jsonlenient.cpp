/*
 * Reads values out of parsed JSON in two steps: the lookups find a node and return a pointer to
 * it, and the readers that take a pointer check its type before converting. A null pointer means
 * nothing was found, and those readers accept it, so a lookup's result goes straight in. The
 * overloads taking a key or a path join both steps. Returned pointers refer into the caller's
 * document and last only as long as it does.
 */
#include "core/model/jsonlenient.h"

#include <algorithm>
#include <cmath>

namespace domila::lenient {

using Json = nlohmann::json;

const Json *member(const Json &value, const char *key)
{
    if (!value.is_object())
        return nullptr;
    const auto found = value.find(key);
    return found == value.end() ? nullptr : &*found;
}

const Json *memberAt(const Json &value, Path path)
{
    // The walk starts at value itself, so an empty path gives value back.
    const Json *current = &value;
    for (const char *key : path) {
        current = member(*current, key);
        if (!current)
            return nullptr;
    }
    return current;
}

const Json *object(const Json &value, const char *key)
{
    const Json *found = member(value, key);
    return found && found->is_object() ? found : nullptr;
}

std::optional<std::string> text(const Json *value)
{
    return value && value->is_string() ? std::optional(value->get<std::string>()) : std::nullopt;
}

std::optional<double> number(const Json *value)
{
    // Integers count as numbers too, so 3 reads as 3.0.
    return value && value->is_number() ? std::optional(value->get<double>()) : std::nullopt;
}

std::optional<bool> boolean(const Json *value)
{
    return value && value->is_boolean() ? std::optional(value->get<bool>()) : std::nullopt;
}

std::optional<std::int64_t> integer(const Json *value)
{
    return value && value->is_number_integer() ? std::optional(value->get<std::int64_t>()) : std::nullopt;
}

std::optional<std::int64_t> wholeNumber(const Json *value)
{
    if (!value || !value->is_number())
        return std::nullopt;
    // Integers skip the double below, which would lose digits beyond 2^53.
    if (value->is_number_integer())
        return value->get<std::int64_t>();
    const double whole = value->get<double>();
    // 3.0 gives 3, while 3.5 truncates to 3 and is refused. The bound keeps the cast in range and
    // rejects infinity; NaN fails the equality.
    return std::trunc(whole) == whole && std::fabs(whole) < 0x1p62 ? std::optional(static_cast<std::int64_t>(whole)) : std::nullopt;
}

std::optional<std::vector<std::string>> texts(const Json *value)
{
    // An empty array passes and gives an empty list, not none.
    if (!value || !value->is_array() || !std::ranges::all_of(*value, &Json::is_string))
        return std::nullopt;
    return value->get<std::vector<std::string>>();
}

std::optional<std::vector<std::string>> textEntries(const Json *value)
{
    if (!value || !value->is_array())
        return std::nullopt;
    std::vector<std::string> found;
    for (const Json &entry : *value) {
        if (entry.is_string())
            found.push_back(entry.get<std::string>());
    }
    return found;
}

std::optional<std::string> text(const Json &value, const char *key)
{
    return text(member(value, key));
}

std::optional<std::string> text(const Json &value, Path path)
{
    return text(memberAt(value, path));
}

std::optional<double> number(const Json &value, const char *key)
{
    return number(member(value, key));
}

std::optional<double> number(const Json &value, Path path)
{
    return number(memberAt(value, path));
}

std::optional<bool> boolean(const Json &value, const char *key)
{
    return boolean(member(value, key));
}

std::optional<bool> boolean(const Json &value, Path path)
{
    return boolean(memberAt(value, path));
}

} // namespace domila::lenient
