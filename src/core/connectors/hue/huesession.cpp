#include "core/connectors/hue/huesession.h"

#include "core/connections/programsetting.h"
#include "core/connections/weburl.h"
#include "core/model/domilaerror.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace domila::HueSession {

namespace {

// A piece of a host that reads as a decimal integer, sign included.
std::optional<std::int64_t> decimal(std::string_view text)
{
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-'))
            return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::vector<std::int64_t> numbersOf(std::string_view host)
{
    std::vector<std::int64_t> numbers;
    while (!host.empty()) {
        const auto dot = host.find('.');
        const std::string_view piece = host.substr(0, dot);
        if (const auto number = decimal(piece))
            numbers.push_back(*number);
        host.remove_prefix(dot == std::string_view::npos ? host.size() : dot + 1);
    }
    return numbers;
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
    const auto numbers = numbersOf(host);
    if (numbers.size() != 4)
        return false;
    return numbers[0] == 10 || (numbers[0] == 192 && numbers[1] == 168)
        || (numbers[0] == 172 && numbers[1] >= 16 && numbers[1] <= 31);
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
