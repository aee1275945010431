#pragma once

#include "core/storage/secretstore.h"

#include <memory>
#include <optional>
#include <string>

namespace domila {

// The project's OpenAPI access token, kept in the secret store as "tuya.token.<access ID>" (JSON text
// {"token", "expires"}) so both programs reuse it. Without a usable secret store the token is kept
// for this object's life only: a call still works, it just asks for a token more often.
class TuyaTokenCache {
public:
    struct Entry {
        std::string token;
        // Seconds since 1970.
        double expires = 0;
    };

    explicit TuyaTokenCache(const std::string &accessId);

    // The token unless it expires within a minute of now.
    [[nodiscard]] std::optional<std::string> usableToken(double now);
    void store(const Entry &entry);
    void forget();

private:
    [[nodiscard]] std::optional<Entry> load();
    [[nodiscard]] SecretStore *secrets();

    std::string m_name;
    std::unique_ptr<SecretStore> m_secrets;
    std::optional<Entry> m_fallback;
};

} // namespace domila
