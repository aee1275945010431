#pragma once

#include "core/storage/secretstore.h"

#include <memory>

namespace domila {

// The desktop keyring, or the private file when DOMILA_SECRET_STORE=file.
[[nodiscard]] std::unique_ptr<SecretStore> openSecretStore();

} // namespace domila
