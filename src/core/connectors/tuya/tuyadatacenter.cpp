#include "core/connectors/tuya/tuyadatacenter.h"

#include "core/net/programsetting.h"

#include <algorithm>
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

// The regions of Europe (the continent as the UN's statistics division counts it, Kosovo included).
constexpr std::array<std::string_view, 52> europeanRegions{
    "AD", "AL", "AT", "AX", "BA", "BE", "BG", "BY", "CH", "CZ", "DE", "DK", "EE", "ES", "FI", "FO", "FR", "GB",
    "GG", "GI", "GR", "HR", "HU", "IE", "IM", "IS", "IT", "JE", "LI", "LT", "LU", "LV", "MC", "MD", "ME", "MK",
    "MT", "NL", "NO", "PL", "PT", "RO", "RS", "RU", "SE", "SI", "SJ", "SK", "SM", "UA", "VA", "XK"};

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

std::string tuyaDataCenterFor(std::string_view region)
{
    if (region == "CN")
        return "cn";
    return std::ranges::find(europeanRegions, region) != europeanRegions.end() ? "eu" : "us";
}

} // namespace domila
