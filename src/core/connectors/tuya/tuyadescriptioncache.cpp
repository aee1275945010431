/*
 * Keeps one JSON entry per device in SettingsSuite, holding the description's own members with the
 * category beside them. load() gives an entry back only when that category matches, and forget()
 * removes it. A DomilaError from the settings stays inside these methods, so callers carry on as
 * if nothing were stored.
 */
#include "core/connectors/tuya/tuyadescriptioncache.h"

#include "core/model/domilaerror.h"
#include "core/model/jsontext.h"
#include "core/storage/settingssuite.h"

namespace domila {

using Json = nlohmann::json;

std::string TuyaDescriptionCache::key(const std::string &deviceId)
{
    return "tuya.spec." + deviceId;
}

std::optional<TuyaDescription> TuyaDescriptionCache::load(const std::string &deviceId,
                                                              const std::string &category)
{
    try {
        SettingsSuite suite;
        const auto bytes = suite.value(key(deviceId));
        if (!bytes)
            return std::nullopt;
        const Json entry = parseJson(*bytes);
        // An entry without a category yields null here, which equals no string. An entry that is
        // not an object makes value() throw a type error, caught below.
        if (entry.value("category", Json()) != category)
            return std::nullopt;
        return entry.get<TuyaDescription>();
    } catch (const Json::exception &) {
        // An undecodable entry counts as absent; the caller then fetches the description and
        // stores it over the old one.
        return std::nullopt;
    } catch (const DomilaError &) {
        return std::nullopt;
    }
}

void TuyaDescriptionCache::store(const std::string &deviceId, const std::string &category,
                                   const TuyaDescription &description)
{
    try {
        SettingsSuite suite;
        Json entry = description;
        entry["category"] = category;
        suite.setValue(key(deviceId), entry.dump());
    } catch (const DomilaError &) {
        // Unsaved, the description is simply fetched again next time.
    }
}

void TuyaDescriptionCache::forget(const std::string &deviceId)
{
    try {
        SettingsSuite suite;
        suite.removeValue(key(deviceId));
    } catch (const DomilaError &) {
    }
}

} // namespace domila
