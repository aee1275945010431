#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace domila {

// One DNS-SD service instance as the local network announces it.
struct DiscoveredService {
    std::string name;
    std::string hostName;
    std::string address;
    std::uint16_t port = 0;
    std::map<std::string, std::string> txt;
    bool operator==(const DiscoveredService &) const = default;
};

// Browses one DNS-SD type ("_hue._tcp") through the Avahi daemon and resolves every service found. A
// service seen on several interfaces or protocols is listed once, by its IPv4 address where it has one.
// start and stop are called from one thread at a time.
class ServiceBrowser {
public:
    // The full current list after every change, in name order; called on Avahi's thread, must not throw
    // and must not stop the browser.
    using Callback = std::function<void(const std::vector<DiscoveredService> &)>;

    explicit ServiceBrowser(std::string serviceType);
    ~ServiceBrowser();
    ServiceBrowser(const ServiceBrowser &) = delete;
    ServiceBrowser &operator=(const ServiceBrowser &) = delete;

    // Throws DomilaError "Local network discovery is not available: <reason>." when the daemon cannot
    // be reached. Starting a running browser starts it afresh.
    void start(Callback onChange);
    // Waits for Avahi's thread to end; no callback runs afterwards. The browser may be started again.
    void stop();

private:
    struct Browse;

    std::string m_serviceType;
    std::unique_ptr<Browse> m_browse;
};

// Browses for the given time and returns what was found (for the command line).
[[nodiscard]] std::vector<DiscoveredService> browseFor(const std::string &serviceType, std::chrono::milliseconds duration);

} // namespace domila
