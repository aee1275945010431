#pragma once

#include "core/discovery/servicebrowser.h"

#include <chrono>
#include <string>
#include <vector>

namespace domila {

// A Hue bridge found while setting up a connection.
struct HueBridge {
    // The bridge id the source reports; the address when it reports none.
    std::string id;
    std::string host;
    bool operator==(const HueBridge &) const = default;
};

// The two ways bridges are found. Neither fails: a source that cannot be asked finds nothing.
namespace HueDiscovery {

inline constexpr const char *vendorServiceSetting = "DOMILA_HUE_DISCOVERY_URL";
inline constexpr const char *vendorServiceURL = "https://discovery.meethue.com/";
inline constexpr const char *serviceType = "_hue._tcp";

// The vendor's public discovery service, in its order.
[[nodiscard]] std::vector<HueBridge> fromVendorService();
// Bridges announcing "_hue._tcp" on the local network during the given time.
[[nodiscard]] std::vector<HueBridge> fromLocalNetwork(std::chrono::milliseconds duration);
// The vendor service's answer: a JSON array of {"id", "internalipaddress"}; entries without an address
// are left out, and an answer of any other form finds nothing.
[[nodiscard]] std::vector<HueBridge> fromAnswer(const std::string &body);
// "_hue._tcp" announcements: IPv4 addresses only, named by their "bridgeid"; one whose id is not
// UTF-8 is left out.
[[nodiscard]] std::vector<HueBridge> fromAnnouncements(const std::vector<DiscoveredService> &services);
// Both lists in order, each address once: the first bridge listed at an address is kept.
[[nodiscard]] std::vector<HueBridge> merged(const std::vector<HueBridge> &first, const std::vector<HueBridge> &second);

} // namespace HueDiscovery

} // namespace domila
