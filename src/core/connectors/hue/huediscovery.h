#pragma once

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
// Both lists in order, each address once: the first bridge listed at an address is kept.
[[nodiscard]] std::vector<HueBridge> merged(const std::vector<HueBridge> &first, const std::vector<HueBridge> &second);

} // namespace HueDiscovery

} // namespace domila
