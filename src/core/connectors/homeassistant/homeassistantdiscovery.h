#pragma once

#include "core/discovery/servicebrowser.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace domila {

// Home Assistant servers announced on the local network ("_home-assistant._tcp"), for one-click sign-in.
// The list is sorted by name (plain, case-sensitive comparison) and holds each name and address once.
class HomeAssistantDiscovery {
public:
    static constexpr const char *serviceType = "_home-assistant._tcp";

    struct Server {
        std::string name;
        // The base address as the server announces it.
        std::string url;
        bool operator==(const Server &) const = default;
    };

    // Told the whole new list after every change, on the browsing thread; must not throw.
    using Callback = std::function<void(const std::vector<Server> &)>;

    explicit HomeAssistantDiscovery(Callback onChange = {});
    ~HomeAssistantDiscovery();
    HomeAssistantDiscovery(const HomeAssistantDiscovery &) = delete;
    HomeAssistantDiscovery &operator=(const HomeAssistantDiscovery &) = delete;

    // Begins browsing; does nothing while browsing already. When the network cannot be browsed the list
    // just stays as it is, and a later start tries again.
    void start();
    // Ends browsing; the list keeps its last contents.
    void stop();
    [[nodiscard]] bool browsing() const;
    [[nodiscard]] std::vector<Server> servers() const;

    // An announcement as a server: "internal_url", else "base_url", which must be a web address;
    // "location_name", else "Home Assistant". Nothing without a usable address.
    [[nodiscard]] static std::optional<Server> server(const DiscoveredService &service);
    // Announcements as the list shows them: usable ones only, each name and address once, sorted by name.
    [[nodiscard]] static std::vector<Server> servers(const std::vector<DiscoveredService> &services);

private:
    void update(const std::vector<DiscoveredService> &services);

    Callback m_onChange;
    std::unique_ptr<ServiceBrowser> m_browser;
    mutable std::mutex m_mutex;
    std::vector<Server> m_servers;
};

} // namespace domila
