/*
 * Keeps a list of the Home Assistant servers announced on the network. The browser passes its
 * services to update(), which filters, deduplicates and sorts them, replaces the stored list under
 * the mutex and then tells the callback. servers() takes the same mutex and returns a copy, so it
 * can be called from another thread while browsing goes on.
 */
#include "core/connectors/homeassistant/homeassistantdiscovery.h"

#include "core/model/domilaerror.h"
#include "core/model/utf8.h"
#include "core/net/weburl.h"

#include <algorithm>

namespace domila {

HomeAssistantDiscovery::HomeAssistantDiscovery(Callback onChange)
    : m_onChange(std::move(onChange))
{
}

HomeAssistantDiscovery::~HomeAssistantDiscovery()
{
    // The browser has to go first. Members are destroyed in reverse order, which would otherwise
    // take away m_servers and m_mutex while the browser could still call update().
    stop();
}

void HomeAssistantDiscovery::start()
{
    if (m_browser)
        return;
    // Held in a local until start() succeeds, so after a failure m_browser is still null and a
    // later call tries again.
    auto browser = std::make_unique<ServiceBrowser>(serviceType);
    try {
        browser->start([this](const std::vector<DiscoveredService> &services) { update(services); });
    } catch (const DomilaError &) {
        return; // the sheet keeps offering an address field
    }
    m_browser = std::move(browser);
}

void HomeAssistantDiscovery::stop()
{
    m_browser.reset();
}

bool HomeAssistantDiscovery::browsing() const
{
    return m_browser != nullptr;
}

std::vector<HomeAssistantDiscovery::Server> HomeAssistantDiscovery::servers() const
{
    std::lock_guard lock(m_mutex);
    return m_servers;
}

void HomeAssistantDiscovery::update(const std::vector<DiscoveredService> &services)
{
    std::vector<Server> found = servers(services);
    {
        std::lock_guard lock(m_mutex);
        m_servers = found;
    }
    // Called after the lock is released, so the callback may call servers() without deadlocking.
    if (m_onChange)
        m_onChange(found);
}

std::optional<HomeAssistantDiscovery::Server> HomeAssistantDiscovery::server(const DiscoveredService &service)
{
    auto address = service.txt.find("internal_url");
    if (address == service.txt.end())
        address = service.txt.find("base_url");
    // An unusable "internal_url" is not made up for by "base_url": the server said where it is.
    if (address == service.txt.end() || address->second.empty() || !parseWebUrl(address->second))
        return std::nullopt;
    // A name that is not valid UTF-8 drops the server altogether; the default name is just for
    // announcements without one.
    const auto name = service.txt.find("location_name");
    if (name != service.txt.end() && !isValidUtf8(name->second))
        return std::nullopt;
    return Server{name == service.txt.end() ? "Home Assistant" : name->second, address->second};
}

std::vector<HomeAssistantDiscovery::Server> HomeAssistantDiscovery::servers(const std::vector<DiscoveredService> &services)
{
    std::vector<Server> found;
    for (const auto &service : services) {
        // The class name is needed because the local variable hides the function of the same name.
        auto server = HomeAssistantDiscovery::server(service);
        // Equality covers name and address, so one name at two addresses stays as two entries.
        if (server && std::ranges::find(found, *server) == found.end())
            found.push_back(std::move(*server));
    }
    std::ranges::stable_sort(found, {}, &Server::name);
    return found;
}

} // namespace domila
