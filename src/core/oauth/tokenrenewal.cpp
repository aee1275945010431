#include "core/oauth/tokenrenewal.h"

#include "core/connections/connectionstore.h"
#include "core/storage/filelock.h"
#include "core/storage/sharedcontainer.h"

#include <algorithm>

namespace domila::TokenRenewal {

namespace fs = std::filesystem;

namespace {

std::optional<ConnectionConfig> stored(const Uuid &id)
{
    const auto connections = ConnectionStore::load();
    const auto it = std::ranges::find(connections, id, &ConnectionConfig::id);
    return it == connections.end() ? std::nullopt : std::optional(*it);
}

} // namespace

fs::path lockFile(const Uuid &connection)
{
    const fs::path folder = sharedContainer() / "locks";
    std::error_code error;
    if (fs::create_directories(folder, error))
        fs::permissions(folder, fs::perms::owner_all, error);
    return folder / (connection.toString() + ".lock");
}

ConnectionConfig current(const ConnectionConfig &connection, const Due &due, const Renew &renew)
{
    if (!due(connection))
        return connection;
    const FileLock lock(lockFile(connection.id));
    // The stored record is the newest word: another process may have renewed it while we waited,
    // and the user may have changed other fields since this copy was taken.
    ConnectionConfig latest = stored(connection.id).value_or(connection);
    if (!due(latest))
        return latest;
    applyTokens(latest, renew(latest));
    ConnectionStore::update(latest);
    return latest;
}

} // namespace domila::TokenRenewal
