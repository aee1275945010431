#include "core/discovery/servicebrowser.h"

#include "core/model/domilaerror.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/thread-watch.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <tuple>

namespace domila {

namespace {

// The name and domain make the instance; IPv4 (AVAHI_PROTO_INET, 0) sorts before IPv6.
using SightingKey = std::tuple<std::string, std::string, AvahiProtocol, AvahiIfIndex>;

struct Sighting {
    AvahiServiceResolver *resolver = nullptr;
    std::optional<DiscoveredService> service;
};

// Avahi's values for "every interface" and "any protocol".
constexpr AvahiIfIndex anyInterface = -1;
constexpr AvahiProtocol anyProtocol = -1;

[[noreturn]] void unavailable(const std::string &reason)
{
    throw DomilaError::message("Local network discovery is not available: " + reason + ".");
}

// DNS-SD says only a key's first occurrence counts.
std::map<std::string, std::string> txtRecords(AvahiStringList *txt)
{
    std::map<std::string, std::string> records;
    for (AvahiStringList *item = txt; item; item = avahi_string_list_get_next(item)) {
        char *key = nullptr;
        char *value = nullptr;
        size_t size = 0;
        if (avahi_string_list_get_pair(item, &key, &value, &size) != 0)
            continue;
        records.emplace(key, value ? std::string(value, size) : std::string());
        avahi_free(key);
        avahi_free(value);
    }
    return records;
}

std::string addressText(const AvahiAddress *address)
{
    std::array<char, AVAHI_ADDRESS_STR_MAX> text{};
    return address && avahi_address_snprint(text.data(), text.size(), address) ? std::string(text.data()) : std::string();
}

} // namespace

// One running browse. Everything below the constructor runs on Avahi's thread.
struct ServiceBrowser::Browse {
    Browse(const std::string &type, Callback callback);
    ~Browse() { avahi_threaded_poll_stop(poll.get()); }
    Browse(const Browse &) = delete;
    Browse &operator=(const Browse &) = delete;

    static void clientChanged(AvahiClient *, AvahiClientState state, void *self);
    static void browsed(AvahiServiceBrowser *browser, AvahiIfIndex interface, AvahiProtocol protocol,
                        AvahiBrowserEvent event, const char *name, const char *type, const char *domain,
                        AvahiLookupResultFlags, void *self);
    static void resolved(AvahiServiceResolver *resolver, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event,
                         const char *name, const char *, const char *, const char *hostName,
                         const AvahiAddress *address, uint16_t port, AvahiStringList *txt, AvahiLookupResultFlags,
                         void *self);

    void browseWith(AvahiClient *owner);
    void reconnect();
    void added(AvahiClient *client, const SightingKey &key, const char *type);
    void removed(SightingKey key);
    void publish() const;

    std::string serviceType;
    Callback onChange;
    // Belongs to the client, which frees it.
    AvahiServiceBrowser *browser = nullptr;
    std::map<SightingKey, Sighting> sightings;
    // Declared in this order so the client (with its browser and resolvers) goes before its poll.
    std::unique_ptr<AvahiThreadedPoll, decltype(&avahi_threaded_poll_free)> poll{nullptr, &avahi_threaded_poll_free};
    std::unique_ptr<AvahiClient, decltype(&avahi_client_free)> client{nullptr, &avahi_client_free};
};

ServiceBrowser::Browse::Browse(const std::string &type, Callback callback)
    : serviceType(type)
    , onChange(std::move(callback))
{
    poll.reset(avahi_threaded_poll_new());
    if (!poll)
        unavailable(avahi_strerror(AVAHI_ERR_NO_MEMORY));
    int error = 0;
    // A first connection fails at once when there is no daemon, so the caller can say so. The client
    // reports its state (and so starts browsing) before it returns; the poll thread is not running yet.
    client.reset(avahi_client_new(avahi_threaded_poll_get(poll.get()), AvahiClientFlags(0), &clientChanged, this, &error));
    if (!client)
        unavailable(avahi_strerror(error));
    if (!browser)
        unavailable(avahi_strerror(avahi_client_errno(client.get())));
    if (avahi_threaded_poll_start(poll.get()) < 0)
        unavailable("its thread did not start");
}

void ServiceBrowser::Browse::clientChanged(AvahiClient *owner, AvahiClientState state, void *self)
{
    auto *browse = static_cast<Browse *>(self);
    if (state == AVAHI_CLIENT_S_RUNNING || state == AVAHI_CLIENT_S_REGISTERING || state == AVAHI_CLIENT_S_COLLISION) {
        if (!browse->browser)
            browse->browseWith(owner);
        return;
    }
    if (state != AVAHI_CLIENT_FAILURE)
        return;
    // The daemon went away: what it told us is no longer known; its lookups go with the client.
    if (!browse->sightings.empty()) {
        browse->sightings.clear();
        browse->publish();
    }
    if (avahi_client_errno(owner) == AVAHI_ERR_DISCONNECTED)
        browse->reconnect();
}

void ServiceBrowser::Browse::browseWith(AvahiClient *owner)
{
    browser = avahi_service_browser_new(owner, anyInterface, anyProtocol, serviceType.c_str(), nullptr,
                                        AvahiLookupFlags(0), &browsed, this);
}

// A daemon restarted (an update, a new network) is waited for and browsed again, as long as we run.
void ServiceBrowser::Browse::reconnect()
{
    browser = nullptr;
    int error = 0;
    // Freeing the old client from within its own callback is what Avahi's own tools do here.
    client.reset(avahi_client_new(avahi_threaded_poll_get(poll.get()), AVAHI_CLIENT_NO_FAIL, &clientChanged, this, &error));
}

void ServiceBrowser::Browse::browsed(AvahiServiceBrowser *browser, AvahiIfIndex interface, AvahiProtocol protocol,
                                     AvahiBrowserEvent event, const char *name, const char *type,
                                     const char *domain, AvahiLookupResultFlags, void *self)
{
    auto *browse = static_cast<Browse *>(self);
    if (event == AVAHI_BROWSER_NEW)
        browse->added(avahi_service_browser_get_client(browser), {name, domain, protocol, interface}, type);
    else if (event == AVAHI_BROWSER_REMOVE)
        browse->removed({name, domain, protocol, interface});
}

void ServiceBrowser::Browse::added(AvahiClient *owner, const SightingKey &key, const char *type)
{
    if (sightings.contains(key))
        return;
    const auto &[name, domain, protocol, interface] = key;
    // The resolver stays until the service goes, so changed records are reported too.
    AvahiServiceResolver *resolver = avahi_service_resolver_new(owner, interface, protocol, name.c_str(), type,
                                                                domain.c_str(), protocol, AvahiLookupFlags(0),
                                                                &resolved, this);
    if (resolver)
        sightings.emplace(key, Sighting{.resolver = resolver});
}

void ServiceBrowser::Browse::removed(SightingKey key)
{
    const auto sighting = sightings.find(key);
    if (sighting == sightings.end())
        return;
    avahi_service_resolver_free(sighting->second.resolver);
    const bool wasListed = sighting->second.service.has_value();
    sightings.erase(sighting);
    if (wasListed)
        publish();
}

void ServiceBrowser::Browse::resolved(AvahiServiceResolver *resolver, AvahiIfIndex, AvahiProtocol,
                                      AvahiResolverEvent event, const char *name, const char *, const char *,
                                      const char *hostName, const AvahiAddress *address, uint16_t port,
                                      AvahiStringList *txt, AvahiLookupResultFlags, void *self)
{
    auto *browse = static_cast<Browse *>(self);
    const auto sighting = std::ranges::find_if(browse->sightings, [&](const auto &entry) { return entry.second.resolver == resolver; });
    if (sighting == browse->sightings.end())
        return;
    if (event == AVAHI_RESOLVER_FOUND) {
        sighting->second.service = DiscoveredService{.name = name,
                                                     .hostName = hostName ? hostName : "",
                                                     .address = addressText(address),
                                                     .port = port,
                                                     .txt = txtRecords(txt)};
        browse->publish();
    } else {
        browse->removed(sighting->first); // by value: the entry goes while removing it
    }
}

void ServiceBrowser::Browse::publish() const
{
    std::vector<DiscoveredService> services;
    std::set<std::pair<std::string, std::string>> listed;
    for (const auto &[key, sighting] : sightings) {
        if (sighting.service && listed.emplace(std::get<0>(key), std::get<1>(key)).second)
            services.push_back(*sighting.service);
    }
    if (onChange)
        onChange(services);
}

ServiceBrowser::ServiceBrowser(std::string serviceType)
    : m_serviceType(std::move(serviceType))
{
}

ServiceBrowser::~ServiceBrowser() = default;

void ServiceBrowser::start(Callback onChange)
{
    stop();
    m_browse = std::make_unique<Browse>(m_serviceType, std::move(onChange));
}

void ServiceBrowser::stop()
{
    m_browse.reset();
}

std::vector<DiscoveredService> browseFor(const std::string &serviceType, std::chrono::milliseconds duration)
{
    std::mutex lock;
    std::vector<DiscoveredService> latest;
    ServiceBrowser browser(serviceType);
    browser.start([&](const std::vector<DiscoveredService> &services) {
        std::lock_guard guard(lock);
        latest = services;
    });
    std::this_thread::sleep_for(duration);
    browser.stop();
    return latest;
}

} // namespace domila
