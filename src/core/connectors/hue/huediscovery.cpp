/*
 * Finds bridges through the vendor's web service and through announcements on the local network,
 * then joins the two lists. Each source has one function that fetches and one that only converts,
 * so the rules for accepting an entry need no network. A failed request or search becomes an empty
 * list, which leaves the other source's bridges to merged().
 */
#include "core/connectors/hue/huediscovery.h"

#include "core/discovery/servicebrowser.h"
#include "core/model/domilaerror.h"
#include "core/model/jsonlenient.h"
#include "core/model/jsontext.h"
#include "core/model/utf8.h"
#include "core/net/httpsession.h"
#include "core/net/programsetting.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace domila::HueDiscovery {

using Json = nlohmann::json;

std::vector<HueBridge> fromAnswer(const std::string &body)
{
    const Json answer = parseJson(body);
    // One item that is not an object discards the whole answer, whereas an object without an
    // address is skipped alone.
    if (!answer.is_array() || !std::ranges::all_of(answer, [](const Json &item) { return item.is_object(); }))
        return {};
    std::vector<HueBridge> bridges;
    for (const auto &item : answer) {
        const auto host = lenient::text(item, "internalipaddress");
        if (!host)
            continue;
        bridges.push_back({lenient::text(item, "id").value_or(*host), *host});
    }
    return bridges;
}

std::vector<HueBridge> fromAnnouncements(const std::vector<DiscoveredService> &services)
{
    std::vector<HueBridge> bridges;
    for (const auto &service : services) {
        // An IPv6 address cannot stand as a bridge host; bridges announce IPv4 as well.
        if (service.address.empty() || service.address.find(':') != std::string::npos)
            continue;
        const auto id = service.txt.find("bridgeid");
        if (id != service.txt.end() && !isValidUtf8(id->second))
            continue;
        // A missing or empty "bridgeid" does not drop the bridge: its address then serves as the
        // id too.
        bridges.push_back({id != service.txt.end() && !id->second.empty() ? id->second : service.address, service.address});
    }
    return bridges;
}

std::vector<HueBridge> fromVendorService()
{
    // The shared session checks certificates as usual; only the bridges themselves are trusted on first use.
    const auto response = HttpSession::shared()->perform({.url = programSetting(vendorServiceSetting).value_or(vendorServiceURL)});
    // A failed or oversized answer is dropped before its body is parsed.
    return response.error || response.tooLarge ? std::vector<HueBridge>{} : fromAnswer(response.body);
}

std::vector<HueBridge> fromLocalNetwork(std::chrono::milliseconds duration)
{
    std::vector<DiscoveredService> services;
    try {
        services = browseFor(serviceType, duration);
    } catch (const DomilaError &) {
        return {};
    }
    return fromAnnouncements(services);
}

std::vector<HueBridge> merged(const std::vector<HueBridge> &first, const std::vector<HueBridge> &second)
{
    std::vector<HueBridge> bridges;
    for (const auto *source : {&first, &second}) {
        for (const auto &bridge : *source) {
            // Only hosts are compared, so a bridge reported under two ids at one address appears
            // once. Repeats within a single list go as well: hosts a, b and then b, c give a, b,
            // c.
            if (std::ranges::none_of(bridges, [&](const HueBridge &seen) { return seen.host == bridge.host; }))
                bridges.push_back(bridge);
        }
    }
    return bridges;
}

} // namespace domila::HueDiscovery
