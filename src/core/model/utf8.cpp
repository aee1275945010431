#include "core/model/utf8.h"

#include <nlohmann/json.hpp>

namespace domila {

// nlohmann's serialiser refuses malformed and overlong UTF-8, so it doubles as a strict check.
bool isValidUtf8(const std::string &text)
{
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error &) {
        return false;
    }
}

} // namespace domila
