#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace domila {

enum class ParameterType { boolean, integer, text };

// One parameter of a device action as users see it: shortcut editors, help texts, the command line.
struct ActionParameter {
    std::string field;
    std::string title;
    ParameterType type;
    // Parameters without a default must be given.
    std::optional<std::int64_t> defaultValue;
};

struct ActionDefinition {
    std::string typeName;
    std::string title;
    std::vector<ActionParameter> parameters;
};

using ParameterValue = std::variant<bool, std::int64_t, std::string>;
// Values by field name, typed as the definition says.
using ParameterValues = std::map<std::string, ParameterValue>;

} // namespace domila
