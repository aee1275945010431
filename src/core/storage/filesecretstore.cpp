/*
 * Keeps all secrets in one JSON document that is read afresh for each operation, with nothing
 * cached in the object. Readers parse the file without a lock, since a write replaces it as a
 * whole. Changes take the write lock, read, edit and write, in that order. Locking after the read
 * would let two writers start from the same document, and the later one would drop the other's
 * change.
 */
#include "core/storage/filesecretstore.h"

#include "core/model/domilaerror.h"
#include "core/model/jsontext.h"
#include "core/storage/filelock.h"
#include "core/storage/sharedcontainer.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace domila {

FileSecretStore::FileSecretStore(std::filesystem::path file)
    : m_file(std::move(file))
{
}

nlohmann::json FileSecretStore::read() const
{
    std::ifstream in(m_file, std::ios::binary);
    if (!in)
        return nlohmann::json::object();
    std::stringstream bytes;
    bytes << in.rdbuf();
    try {
        auto document = parseJson(bytes.str());
        if (document.is_object())
            return document;
    } catch (const nlohmann::json::exception &) {
    }
    // Never overwrite a file we cannot read: the user would lose every secret in it.
    throw DomilaError::message("The secrets file " + m_file.string() + " cannot be read.");
}

void FileSecretStore::write(const nlohmann::json &document) const
{
    try {
        writeFileAtomically(m_file, document.dump(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    } catch (const std::system_error &error) {
        throw DomilaError::message("The secrets file could not be written: " + std::string(error.what()));
    }
}

// The lock sits on a neighbour file because each write renames a new file over the secrets file,
// and a lock on that one would stay with the replaced file. FileLock cannot be copied; the value
// is built directly in the caller's variable.
FileLock FileSecretStore::writeLock() const
{
    return FileLock(m_file.string() + ".lock");
}

std::map<Uuid, SecretFields> FileSecretStore::loadAll()
{
    std::map<Uuid, SecretFields> all;
    const auto document = read();
    for (const auto &[key, fields] : document.items()) {
        // "named" shares the top level with the connections but is no UUID, so it is passed over
        // here, as are values that are not strings.
        auto id = Uuid::parse(key);
        if (id && fields.is_object()) {
            for (const auto &[field, value] : fields.items()) {
                if (value.is_string())
                    all[*id][field] = value.get<std::string>();
            }
        }
    }
    return all;
}

void FileSecretStore::store(const Uuid &connection, const SecretFields &fields)
{
    const FileLock lock = writeLock();
    auto document = read();
    // An empty set removes the connection's entry instead of leaving an empty object behind.
    if (fields.empty())
        document.erase(connection.toString());
    else
        document[connection.toString()] = fields;
    write(document);
}

void FileSecretStore::erase(const Uuid &connection)
{
    const FileLock lock = writeLock();
    auto document = read();
    // Nothing erased means nothing to save, so the file is not rewritten.
    if (document.erase(connection.toString()) > 0)
        write(document);
}

std::optional<std::string> FileSecretStore::named(const std::string &name)
{
    const auto document = read();
    auto named = document.find("named");
    if (named == document.end() || !named->is_object())
        return std::nullopt;
    auto value = named->find(name);
    if (value == named->end() || !value->is_string())
        return std::nullopt;
    return value->get<std::string>();
}

void FileSecretStore::storeNamed(const std::string &name, const std::string &value)
{
    const FileLock lock = writeLock();
    auto document = read();
    // operator[] adds a null member when "named" is absent, so this covers both a first use and a
    // value of another type.
    if (!document["named"].is_object())
        document["named"] = nlohmann::json::object();
    document["named"][name] = value;
    write(document);
}

void FileSecretStore::eraseNamed(const std::string &name)
{
    const FileLock lock = writeLock();
    auto document = read();
    auto named = document.find("named");
    if (named != document.end() && named->is_object() && named->erase(name) > 0)
        write(document);
}

} // namespace domila
