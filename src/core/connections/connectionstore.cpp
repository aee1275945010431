/*
 * Keeps the connection list as JSON under one settings key and its secrets apart from it in the
 * secret store, matched by connection id. Loading decodes the list and puts the secrets back;
 * saving brings the secret store in line first and then writes the list without them. modify and
 * seedIfEmpty hold their read and the save in one transaction, and update goes through modify. The
 * overloads that take a suite let them do this on one open SettingsSuite.
 */
#include "core/connections/connectionstore.h"

#include "core/model/domilaerror.h"
#include "core/model/jsontext.h"
#include "core/storage/opensecretstore.h"
#include "core/storage/settingssuite.h"

#include <algorithm>
#include <set>

namespace domila::ConnectionStore {

using nlohmann::json;

namespace {

// One record that does not convert fails the whole list, not that record alone. The two callers
// differ on the empty result: load answers with no connections, save sets the raw value aside.
std::optional<std::vector<ConnectionConfig>> decode(const std::string &bytes)
{
    try {
        return parseJson(bytes).get<std::vector<ConnectionConfig>>();
    } catch (const json::exception &) {
        return std::nullopt;
    }
}

// The secret and the secret-bearing settings of one record.
SecretFields secretsOf(const ConnectionConfig &connection)
{
    // A record without any secret gives an empty map, which syncSecrets takes as nothing to store.
    SecretFields fields;
    if (connection.secret)
        fields["secret"] = *connection.secret;
    for (const auto &[key, value] : connection.settings) {
        if (isSecretSetting(key))
            fields[key] = value;
    }
    return fields;
}

// Works on a copy, so the caller's list keeps its secrets. It must strip exactly what secretsOf
// collects, by the same isSecretSetting test: anything removed only here would be lost on save.
ConnectionConfig withoutSecrets(ConnectionConfig connection)
{
    connection.secret.reset();
    std::erase_if(connection.settings, [](const auto &entry) { return isSecretSetting(entry.first); });
    return connection;
}

void putBack(ConnectionConfig &connection, const SecretFields &fields)
{
    for (const auto &[field, value] : fields) {
        if (field == "secret")
            connection.secret = value;
        else
            connection.settings[field] = value;
    }
}

bool mayHoldSecrets(const std::vector<ConnectionConfig> &connections)
{
    return std::any_of(connections.begin(), connections.end(),
                       [](const ConnectionConfig &connection) { return storedKind(connection.kind).mayHoldSecrets; });
}

// Brings the secret store in line with the list: new and changed secrets first, so a failure
// leaves the stored list untouched; secrets of removed connections last.
void syncSecrets(const std::vector<ConnectionConfig> &previous, const std::vector<ConnectionConfig> &connections)
{
    // Both lists count: when the last connection that may hold secrets was just removed, only
    // previous shows that there may be something to erase.
    if (!mayHoldSecrets(previous) && !mayHoldSecrets(connections))
        return;
    auto store = openSecretStore();
    std::map<Uuid, SecretFields> stored;
    try {
        stored = store->loadAll();
    } catch (const DomilaError &) {
        // The list is written without secrets, so going on with any in hand would drop them; the
        // exception ends the save before the list is written.
        const bool anySecret = std::any_of(connections.begin(), connections.end(),
                                           [](const ConnectionConfig &connection) { return !secretsOf(connection).empty(); });
        if (anySecret)
            throw;
        return; // nothing to keep, and nothing can be cleaned up now
    }
    std::set<Uuid> kept;
    for (const auto &connection : connections) {
        kept.insert(connection.id);
        const SecretFields fields = secretsOf(connection);
        auto it = stored.find(connection.id);
        // No stored entry equals no fields. A record that had a secret and now has none differs
        // from its entry, so it is stored again with empty fields.
        const bool unchanged = it == stored.end() ? fields.empty() : it->second == fields;
        if (!unchanged)
            store->store(connection.id, fields);
    }
    for (const auto &[id, fields] : stored) {
        // Erases only ids the previous list knew. When that list did not decode, previous is empty
        // and no secrets go, so they still match the copy under unreadableKey.
        if (!kept.contains(id) && std::any_of(previous.begin(), previous.end(), [&, &id = id](const ConnectionConfig &gone) { return gone.id == id; }))
            store->erase(id);
    }
}

} // namespace

std::vector<ConnectionConfig> load(SettingsSuite &suite)
{
    auto bytes = suite.value(key);
    if (!bytes)
        return {};
    auto connections = decode(*bytes);
    if (!connections)
        return {};
    if (mayHoldSecrets(*connections)) {
        try {
            const auto secrets = openSecretStore()->loadAll();
            for (auto &connection : *connections) {
                if (auto it = secrets.find(connection.id); it != secrets.end())
                    putBack(connection, it->second);
            }
        } catch (const DomilaError &) {
            // Without the keyring the records still load; their connectors report the missing token.
        }
    }
    return *connections;
}

std::vector<ConnectionConfig> load()
{
    try {
        SettingsSuite suite;
        return load(suite);
    } catch (const DomilaError &) {
        return {};
    }
}

void save(SettingsSuite &suite, const std::vector<ConnectionConfig> &connections)
{
    suite.transaction([&] {
        auto current = suite.value(key);
        std::vector<ConnectionConfig> previous;
        if (current) {
            if (auto decoded = decode(*current))
                previous = std::move(*decoded);
            else
                suite.setValue(unreadableKey, *current);
        }
        syncSecrets(previous, connections);
        json stored = json::array();
        for (const auto &connection : connections)
            stored.push_back(withoutSecrets(connection));
        suite.setValue(key, stored.dump());
    });
}

void save(const std::vector<ConnectionConfig> &connections)
{
    SettingsSuite suite;
    save(suite, connections);
}

void modify(const std::function<bool(std::vector<ConnectionConfig> &)> &change)
{
    SettingsSuite suite;
    suite.transaction([&] {
        auto connections = load(suite);
        if (change(connections))
            save(suite, connections);
    });
}

void update(const ConnectionConfig &connection)
{
    modify([&](std::vector<ConnectionConfig> &connections) {
        auto it = std::find_if(connections.begin(), connections.end(),
                               [&](const ConnectionConfig &stored) { return stored.id == connection.id; });
        // A record removed in the meantime is not added again: false keeps modify from saving.
        if (it == connections.end())
            return false;
        *it = connection;
        return true;
    });
}

void seedIfEmpty()
{
    SettingsSuite suite;
    suite.transaction([&] {
        // Checks the raw value because load is also empty for a stored empty list or one that does
        // not decode, and the demo must replace neither.
        if (suite.value(key))
            return;
        ConnectionConfig demo;
        demo.kind = ConnectorKind::simulated;
        demo.name = "Demo";
        save(suite, {demo});
    });
}

} // namespace domila::ConnectionStore
