// Servers found on the local network: DNS-SD announcements as Home Assistant's sign-in sheet and the Hue
// bridge search read them, and the bridge list of Hue's online discovery service.

#include "fuzzing.h"

#include "core/connectors/homeassistant/homeassistantdiscovery.h"
#include "core/connectors/hue/huediscovery.h"
#include "core/net/weburl.h"

#include <algorithm>
#include <array>

#include <arpa/inet.h>

using namespace domila;

namespace {

// The browser writes resolved addresses out itself, so they are IPv4 or IPv6 text, or empty.
std::string addressText(std::string_view text)
{
    const std::string address(text);
    std::array<unsigned char, sizeof(in6_addr)> bytes{};
    return inet_pton(AF_INET, address.c_str(), bytes.data()) == 1 || inet_pton(AF_INET6, address.c_str(), bytes.data()) == 1 ? address : std::string();
}

// An announcement as the service browser reports it: the instance name and the address on the first
// two lines, then one TXT entry per line, "key=value" or a bare key; a key's first entry counts.
DiscoveredService announcement(std::string_view text)
{
    DiscoveredService service;
    for (int line = 0; !text.empty(); ++line) {
        const std::string_view entry = text.substr(0, text.find('\n'));
        text.remove_prefix(std::min(text.size(), entry.size() + 1));
        if (line == 0) {
            service.name = entry;
        } else if (line == 1) {
            service.address = addressText(entry);
        } else {
            const auto equals = entry.find('=');
            service.txt.emplace(entry.substr(0, equals), equals == std::string_view::npos ? std::string_view() : entry.substr(equals + 1));
        }
    }
    return service;
}

void checkServer(const HomeAssistantDiscovery::Server &server)
{
    fuzzing::requireUtf8(server.name, "discovered server name");
    fuzzing::requireUtf8(server.url, "discovered server address");
    if (!parseWebUrl(server.url))
        fuzzing::fail("a discovered server's address is not a web address", server.url);
}

void checkBridges(const std::vector<HueBridge> &bridges)
{
    for (const auto &bridge : bridges) {
        fuzzing::requireUtf8(bridge.id, "bridge id");
        fuzzing::requireUtf8(bridge.host, "bridge address");
    }
}

} // namespace

// Parts: the online discovery service's answer, then one announcement each.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto texts = fuzzing::parts(data, size);
    checkBridges(HueDiscovery::fromAnswer(std::string(fuzzing::part(texts, 0))));

    std::vector<DiscoveredService> services;
    for (std::size_t index = 1; index < texts.size(); ++index)
        services.push_back(announcement(texts[index]));
    checkBridges(HueDiscovery::fromAnnouncements(services));
    for (const auto &service : services) {
        if (const auto server = HomeAssistantDiscovery::server(service))
            checkServer(*server);
    }
    const auto servers = HomeAssistantDiscovery::servers(services);
    for (const auto &server : servers)
        checkServer(server);
    if (!std::ranges::is_sorted(servers, {}, &HomeAssistantDiscovery::Server::name))
        fuzzing::fail("discovered servers are not sorted by name");
    for (auto it = servers.begin(); it != servers.end(); ++it) {
        if (std::find(std::next(it), servers.end(), *it) != servers.end())
            fuzzing::fail("a discovered server is listed twice", it->name);
    }
    return 0;
}
