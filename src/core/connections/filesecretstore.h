#pragma once

#include "core/connections/secretstore.h"

#include <filesystem>

namespace domila {

// Secrets in one JSON file readable by the user alone; only when DOMILA_SECRET_STORE=file asks for it.
// Writers are serialised by the settings transaction they run in.
class FileSecretStore final : public SecretStore {
public:
    explicit FileSecretStore(std::filesystem::path file);

    [[nodiscard]] std::map<Uuid, SecretFields> loadAll() override;
    void store(const Uuid &connection, const SecretFields &fields) override;
    void erase(const Uuid &connection) override;

private:
    void write(const std::map<Uuid, SecretFields> &all);

    std::filesystem::path m_file;
};

} // namespace domila
