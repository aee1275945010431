#pragma once

#include "core/storage/secretstore.h"

namespace domila {

// Secrets in the desktop keyring through the Secret Service API (libsecret), one item per field.
class KeyringSecretStore final : public SecretStore {
public:
    [[nodiscard]] std::map<Uuid, SecretFields> loadAll() override;
    void store(const Uuid &connection, const SecretFields &fields) override;
    void erase(const Uuid &connection) override;
    [[nodiscard]] std::optional<std::string> named(const std::string &name) override;
    void storeNamed(const std::string &name, const std::string &value) override;
    void eraseNamed(const std::string &name) override;
};

} // namespace domila
