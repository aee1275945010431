#pragma once

#include "core/model/uuid.h"

#include <map>
#include <optional>
#include <string>

namespace domila {

// The secrets of one connection by field: "secret", "refresh_token", "client_secret".
using SecretFields = std::map<std::string, std::string>;

// Where connection secrets live: the desktop keyring, or a private file when DOMILA_SECRET_STORE=file.
// Every operation throws DomilaError with a text for the user when the store cannot be used.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    [[nodiscard]] virtual std::map<Uuid, SecretFields> loadAll() = 0;
    // Replaces every secret of the connection by the given fields.
    virtual void store(const Uuid &connection, const SecretFields &fields) = 0;
    virtual void erase(const Uuid &connection) = 0;

    // Secrets that belong to no one connection, such as a cached service token.
    [[nodiscard]] virtual std::optional<std::string> named(const std::string &name) = 0;
    virtual void storeNamed(const std::string &name, const std::string &value) = 0;
    virtual void eraseNamed(const std::string &name) = 0;
};

} // namespace domila
