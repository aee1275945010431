#pragma once

#include "core/connections/connectorkind.h"
#include "core/model/uuid.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>

namespace domila {

struct ConnectionConfig {
    Uuid id = Uuid::random();
    ConnectorKind kind = ConnectorKind::simulated;
    std::string name;
    std::map<std::string, std::string> settings;
    std::optional<std::string> secret;

    // The setting's value when present and not empty.
    [[nodiscard]] std::optional<std::string> setting(const std::string &key) const;

    bool operator==(const ConnectionConfig &) const = default;
};

// Settings that hold secrets: kept in the keyring with `secret`, never in the settings database.
[[nodiscard]] bool isSecretSetting(std::string_view key);

void to_json(nlohmann::json &j, const ConnectionConfig &value);
void from_json(const nlohmann::json &j, ConnectionConfig &value);

struct ConnectionFailure {
    Uuid id;
    std::string name;
    std::string message;
    bool operator==(const ConnectionFailure &) const = default;
};

// "<name>: <message>", or the message alone when it already begins with the name that way.
[[nodiscard]] std::string failureLine(const ConnectionFailure &failure);

} // namespace domila
