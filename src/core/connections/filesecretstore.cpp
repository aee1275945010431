/*
 * Holds the secrets of all connections in one JSON object keyed by connection id. Storing and
 * erasing each load the whole file, change one entry and write everything back, so a change to one
 * connection depends on first reading the others successfully.
 */
#include "core/connections/filesecretstore.h"

#include "core/connections/sharedcontainer.h"
#include "core/model/domilaerror.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace domila {

FileSecretStore::FileSecretStore(std::filesystem::path file)
    : m_file(std::move(file))
{
}

std::map<Uuid, SecretFields> FileSecretStore::loadAll()
{
    std::ifstream in(m_file, std::ios::binary);
    // Before the first secret is stored there is no file, which counts as an empty set.
    if (!in)
        return {};
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::map<Uuid, SecretFields> all;
    try {
        const auto document = nlohmann::json::parse(bytes.str());
        for (const auto &[key, fields] : document.items()) {
            if (auto id = Uuid::parse(key))
                all[*id] = fields.get<SecretFields>();
        }
    } catch (const nlohmann::json::exception &) {
        // Never overwrite a file we cannot read: the user would lose every secret in it.
        throw DomilaError::message("The secrets file " + m_file.string() + " cannot be read.");
    }
    return all;
}

void FileSecretStore::store(const Uuid &connection, const SecretFields &fields)
{
    auto all = loadAll();
    // An empty set removes the entry instead of leaving an empty object under the id.
    if (fields.empty())
        all.erase(connection);
    else
        all[connection] = fields;
    write(all);
}

void FileSecretStore::erase(const Uuid &connection)
{
    auto all = loadAll();
    // Erasing an id that has no entry leaves the file untouched.
    if (all.erase(connection) > 0)
        write(all);
}

void FileSecretStore::write(const std::map<Uuid, SecretFields> &all)
{
    nlohmann::json document = nlohmann::json::object();
    for (const auto &[id, fields] : all)
        document[id.toString()] = fields;
    // System errors become DomilaError, the type that an unreadable file raises too.
    try {
        writeFileAtomically(m_file, document.dump(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    } catch (const std::system_error &error) {
        throw DomilaError::message("The secrets file could not be written: " + std::string(error.what()));
    }
}

} // namespace domila
