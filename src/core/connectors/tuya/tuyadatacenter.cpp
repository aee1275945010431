#include "core/connectors/tuya/tuyadatacenter.h"

#include "core/net/programsetting.h"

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
        if (name != region)
            continue;
        // Request paths begin with '/', so an address written with one at its end would double it.
        std::string url = programSetting("DOMILA_TUYA_API_URL").value_or("https://" + std::string(host));
        while (url.ends_with('/'))
            url.pop_back();
        return url;
    }
    return std::nullopt;
}

} // namespace domila
