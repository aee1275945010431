#pragma once

#include "core/storage/filelock.h"
#include "core/storage/secretstore.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace domila {

// Secrets in one JSON file readable by the user alone; only when DOMILA_SECRET_STORE=file asks for it.
class FileSecretStore final : public SecretStore {
public:
    explicit FileSecretStore(std::filesystem::path file);

    [[nodiscard]] std::map<Uuid, SecretFields> loadAll() override;
    void store(const Uuid &connection, const SecretFields &fields) override;
    void erase(const Uuid &connection) override;
    [[nodiscard]] std::optional<std::string> named(const std::string &name) override;
    void storeNamed(const std::string &name, const std::string &value) override;
    void eraseNamed(const std::string &name) override;

private:
    // The whole file: connection UUID -> fields, and "named" -> name -> value.
    [[nodiscard]] nlohmann::json read() const;
    void write(const nlohmann::json &document) const;
    // Serialises read-modify-write of the file between threads and processes.
    [[nodiscard]] FileLock writeLock() const;

    std::filesystem::path m_file;
};

} // namespace domila
