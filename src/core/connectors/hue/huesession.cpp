#include "core/connectors/hue/huesession.h"

#include "core/model/domilaerror.h"
#include "core/net/programsetting.h"
#include "core/net/weburl.h"

#include <arpa/inet.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace domila::HueSession {

namespace {

// The four bytes of a host written as a plain dotted-decimal IPv4 address, and of nothing else: a name
// such as "10.0.0.5.example.com" is a name, however many numbers it holds.
std::optional<std::array<std::uint8_t, 4>> ipv4Literal(std::string_view host)
{
    const std::string text(host);
    in_addr address{};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1)
        return std::nullopt;
    std::array<std::uint8_t, 4> bytes{};
    std::memcpy(bytes.data(), &address.s_addr, bytes.size());
    return bytes;
}

std::vector<std::string> connectToOverride()
{
    const auto entry = programSetting(connectToSetting);
    return entry ? std::vector<std::string>{*entry} : std::vector<std::string>{};
}

} // namespace

bool isLocal(std::string_view host)
{
    if (host.ends_with(".local"))
        return true;
    const auto bytes = ipv4Literal(host);
    if (!bytes)
        return false;
    const auto first = (*bytes)[0];
    const auto second = (*bytes)[1];
    return first == 10 || (first == 192 && second == 168) || (first == 172 && second >= 16 && second <= 31);
}

void checkHost(const std::string &host)
{
    // Anything curl would read as more than a host (a port, a user, a path) is refused as well.
    const auto url = parseWebUrl("https://" + host + "/clip/v2");
    if (host.empty() || !url || url->host != host)
        throw DomilaError::message(std::string(serviceName) + ": \"" + host + "\" is not a valid bridge address.");
}

std::shared_ptr<HttpSession> shared(const std::string &host, const std::string &pinnedKey)
{
    HttpSession::TlsPolicy policy{.verifyPeer = !isLocal(host),
                                  .pinnedPublicKey = pinnedKey.empty() ? std::string() : "sha256//" + pinnedKey,
                                  .connectTo = connectToOverride()};
    // One pool per trust setting too, so a connection accepted before a key was pinned never serves a
    // request that needs the pin.
    std::string key = host + '\n' + policy.pinnedPublicKey;
    for (const auto &entry : policy.connectTo)
        key += '\n' + entry;

    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<HttpSession>> sessions;
    std::lock_guard guard(lock);
    auto &session = sessions[key];
    if (!session)
        session = std::make_shared<HttpSession>(std::move(policy));
    return session;
}

std::string presentedKey(const std::string &host)
{
    const auto response = shared(host)->perform({.url = "https://" + host + "/api/config", .readPeerPublicKey = true});
    checkTransfer(response, serviceName);
    if (!response.peerPublicKeySha256)
        throw DomilaError::message(std::string(serviceName) + " unreachable: the bridge presented no certificate.");
    return *response.peerPublicKeySha256;
}

} // namespace domila::HueSession
