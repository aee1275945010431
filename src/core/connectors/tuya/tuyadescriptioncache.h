#pragma once

#include "core/connectors/tuya/tuyadescription.h"

#include <optional>
#include <string>

namespace domila {

// Device descriptions kept in the shared settings under "tuya.spec.<device id>", so both programs
// fetch each once. The entry remembers the device's category: a device re-paired as something else
// is read afresh. Without usable settings nothing is kept and every read asks the service.
class TuyaDescriptionCache {
public:
    [[nodiscard]] static std::string key(const std::string &deviceId);

    // The stored description, if it was stored for a device of this category.
    [[nodiscard]] static std::optional<TuyaDescription> load(const std::string &deviceId, const std::string &category);
    static void store(const std::string &deviceId, const std::string &category, const TuyaDescription &description);
    static void forget(const std::string &deviceId);
};

} // namespace domila
