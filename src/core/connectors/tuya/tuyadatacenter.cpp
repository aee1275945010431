#include "core/connectors/tuya/tuyadatacenter.h"

#include "core/connections/programsetting.h"

#include <array>
#include <string_view>
#include <utility>

namespace domila {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> hosts{{
    {"us", "openapi.tuyaus.com"},
    {"eu", "openapi.tuyaeu.com"},
    {"in", "openapi.tuyain.com"},
    {"cn", "openapi.tuyacn.com"},
}};

} // namespace

std::optional<std::string> tuyaBaseURL(const std::string &region)
{
    for (const auto &[name, host] : hosts) {
        if (name == region)
            return programSetting("DOMILA_TUYA_API_URL").value_or("https://" + std::string(host));
    }
    return std::nullopt;
}

} // namespace domila
