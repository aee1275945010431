/*
 * Picks the secret store from the environment at each call: only the exact value "file" selects
 * the JSON file, so unset or "FILE" gives the keyring.
 */
#include "core/storage/opensecretstore.h"

#include "core/storage/filesecretstore.h"
#include "core/storage/keyringsecretstore.h"
#include "core/storage/sharedcontainer.h"

#include <cstdlib>
#include <string_view>

namespace domila {

std::unique_ptr<SecretStore> openSecretStore()
{
    if (const char *choice = std::getenv("DOMILA_SECRET_STORE"); choice && std::string_view(choice) == "file")
        return std::make_unique<FileSecretStore>(sharedContainer() / "secrets.json");
    return std::make_unique<KeyringSecretStore>();
}

} // namespace domila
