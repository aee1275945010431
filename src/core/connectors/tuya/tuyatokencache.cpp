#include "core/connectors/tuya/tuyatokencache.h"

#include "core/model/domilaerror.h"
#include "core/model/jsonlenient.h"
#include "core/model/jsontext.h"
#include "core/storage/opensecretstore.h"

#include <nlohmann/json.hpp>

namespace domila {

namespace {

// The service hands out a new token well before the old one lapses; one minute covers a slow call.
constexpr double expiryMargin = 60;

std::optional<TuyaTokenCache::Entry> decoded(const std::string &text)
{
    const auto document = parseJson(text);
    if (!document.is_object())
        return std::nullopt;
    const auto token = lenient::text(document, "token");
    const auto expires = lenient::number(document, "expires");
    if (!token || !expires)
        return std::nullopt;
    return TuyaTokenCache::Entry{*token, *expires};
}

} // namespace

TuyaTokenCache::TuyaTokenCache(const std::string &accessId)
    : m_name("tuya.token." + accessId)
{
}

SecretStore *TuyaTokenCache::secrets()
{
    // Opened on first use, inside the callers' try blocks, so a failure to open is handled like a
    // failed read or write and tried again next time.
    if (!m_secrets)
        m_secrets = openSecretStore();
    return m_secrets.get();
}

std::optional<TuyaTokenCache::Entry> TuyaTokenCache::load()
{
    try {
        if (const auto text = secrets()->named(m_name))
            return decoded(*text);
        // A working store has the last word: when it holds no entry, the memory copy is not used.
        return std::nullopt;
    } catch (const DomilaError &) {
        return m_fallback;
    }
}

std::optional<std::string> TuyaTokenCache::usableToken(double now)
{
    const auto entry = load();
    // With expires at 1000 the token is given out until just before 940.
    if (entry && now < entry->expires - expiryMargin)
        return entry->token;
    return std::nullopt;
}

void TuyaTokenCache::store(const Entry &entry)
{
    m_fallback = entry;
    try {
        secrets()->storeNamed(m_name, nlohmann::json{{"token", entry.token}, {"expires", entry.expires}}.dump());
    } catch (const DomilaError &) {
        // Kept in memory only; the next operation asks the service again.
    }
}

void TuyaTokenCache::forget()
{
    // Cleared first, so a store that throws cannot keep the memory copy alive.
    m_fallback.reset();
    try {
        secrets()->eraseNamed(m_name);
    } catch (const DomilaError &) {
    }
}

} // namespace domila
