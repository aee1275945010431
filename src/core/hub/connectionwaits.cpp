/*
 * Keeps the waits as one JSON text under one settings key. running and record both read it through
 * decoded, which leaves out waits that have ended; record then writes the remaining map back
 * whole. Both swallow a DomilaError, so a failing store means no waits or a lost record.
 */
#include "core/hub/connectionwaits.h"

#include "core/model/domilaerror.h"
#include "core/model/jsontext.h"
#include "core/storage/settingssuite.h"

#include <nlohmann/json.hpp>

namespace domila::ConnectionWaits {

namespace {

using json = nlohmann::json;
using std::chrono::system_clock;

// Cuts off fractions, so a wait read back can end up to a second early: one until 100.9 comes back
// as 100.
long long secondsOf(system_clock::time_point time)
{
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

// Stored as {"<UUID>": {"until": <Unix seconds>, "message": "…"}}; entries that do not read are skipped.
std::map<Uuid, Wait> decoded(const std::optional<std::string> &bytes, system_clock::time_point now)
{
    std::map<Uuid, Wait> waits;
    const json stored = bytes ? parseJson(*bytes) : json();
    if (!stored.is_object())
        return waits;
    for (const auto &[id, entry] : stored.items()) {
        const auto connection = Uuid::parse(id);
        if (!connection || !entry.is_object() || !entry.contains("until") || !entry["until"].is_number_integer()
            || !entry.contains("message") || !entry["message"].is_string())
            continue;
        const Wait wait{system_clock::time_point(std::chrono::seconds(entry["until"].get<long long>())),
                        entry["message"].get<std::string>()};
        // A wait that ends exactly at now is already over.
        if (wait.until > now)
            waits.emplace(*connection, wait);
    }
    return waits;
}

} // namespace

std::map<Uuid, Wait> running(system_clock::time_point now)
{
    try {
        SettingsSuite suite;
        return decoded(suite.value(key), now);
    } catch (const DomilaError &) {
        return {};
    }
}

void record(const Uuid &connection, const Wait &wait)
{
    try {
        SettingsSuite suite;
        // The read belongs in here too: writing back a map read earlier would drop a wait recorded
        // in between.
        suite.transaction([&] {
            auto waits = decoded(suite.value(key), system_clock::now());
            waits[connection] = wait;
            json stored = json::object();
            for (const auto &[id, kept] : waits)
                stored[id.toString()] = {{"until", secondsOf(kept.until)}, {"message", kept.message}};
            suite.setValue(key, stored.dump());
        });
    } catch (const DomilaError &) {
    }
}

} // namespace domila::ConnectionWaits
