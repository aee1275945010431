/*
 * Walks a path of object keys through parsed JSON and yields the leaf only when it has the type
 * asked for. The typed readers share memberAt for the walk, so a missing step and a leaf of the
 * wrong type end in the same empty result.
 */
#include "core/connectors/lgthinq/lgthinqjson.h"

namespace domila::lgthinq {

const nlohmann::json *memberAt(const nlohmann::json &value, std::initializer_list<const char *> path)
{
    const nlohmann::json *current = &value;
    for (const char *key : path) {
        if (!current->is_object())
            return nullptr;
        const auto member = current->find(key);
        if (member == current->end())
            return nullptr;
        current = &*member;
    }
    // An empty path gives value itself. The pointer refers into value, so it must not outlive that
    // document.
    return current;
}

std::optional<std::string> textAt(const nlohmann::json &value, std::initializer_list<const char *> path)
{
    const auto *member = memberAt(value, path);
    return member && member->is_string() ? std::optional(member->get<std::string>()) : std::nullopt;
}

std::optional<double> numberAt(const nlohmann::json &value, std::initializer_list<const char *> path)
{
    const auto *member = memberAt(value, path);
    return member && member->is_number() ? std::optional(member->get<double>()) : std::nullopt;
}

std::optional<bool> booleanAt(const nlohmann::json &value, std::initializer_list<const char *> path)
{
    const auto *member = memberAt(value, path);
    return member && member->is_boolean() ? std::optional(member->get<bool>()) : std::nullopt;
}

} // namespace domila::lgthinq
