#pragma once

#include "core/connections/connectionconfig.h"

#include <functional>
#include <vector>

namespace domila {

class SettingsSuite;

// The list of connections under "connections.v1" in the shared settings; secrets in the SecretStore.
// No cache: every call reads or writes the stored value afresh.
namespace ConnectionStore {

inline constexpr const char *key = "connections.v1";
// Where an undecodable stored list is kept before anything replaces it.
inline constexpr const char *unreadableKey = "connections.v1.unreadable";

// The stored list with secrets put back; empty when nothing is stored or the value does not decode.
[[nodiscard]] std::vector<ConnectionConfig> load();
[[nodiscard]] std::vector<ConnectionConfig> load(SettingsSuite &suite);
void save(const std::vector<ConnectionConfig> &connections);
void save(SettingsSuite &suite, const std::vector<ConnectionConfig> &connections);
// Replaces the stored record with the same id, keeping its position; stores nothing when there is none.
void update(const ConnectionConfig &connection);
// Creates the demo connection on a truly first run only.
void seedIfEmpty();
// One read-modify-write transaction: change edits the list and returns whether to store it.
void modify(const std::function<bool(std::vector<ConnectionConfig> &)> &change);

} // namespace ConnectionStore

} // namespace domila
