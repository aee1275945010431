// Addresses from settings, discovery and people, and the sign-in callbacks: web addresses and their
// origins, addresses as typed, Hue bridge hosts, queries read and written, and callback addresses handed
// over the "domila:" scheme's local socket.

#include "fuzzing.h"

#include "core/connectors/hue/huesession.h"
#include "core/model/domilaerror.h"
#include "core/net/urlcoding.h"
#include "core/net/weburl.h"
#include "core/oauth/callbackcode.h"
#include "core/oauth/schemecallback.h"

#include <algorithm>
#include <memory>

using namespace domila;

namespace {

std::unique_ptr<SchemeCallback> waiting;

bool sameParts(const std::optional<WebUrl> &left, const std::optional<WebUrl> &right)
{
    return left && right && left->text == right->text && left->scheme == right->scheme && left->host == right->host;
}

void checkWebUrl(const std::string &text)
{
    const auto web = parseWebUrl(text);
    if (!web)
        return;
    fuzzing::requireUtf8(web->text, "web address");
    fuzzing::requireUtf8(web->host, "web address host");
    // Two addresses reach the same server exactly when their origins are equal: an origin names the
    // address's own server, and is its own origin.
    const auto origin = webOrigin(text);
    if (!origin)
        fuzzing::fail("a web address has no origin", text);
    const auto server = parseWebUrl(*origin);
    if (!server || server->scheme != web->scheme || server->host != web->host)
        fuzzing::fail("an address's origin names another server", *origin);
    if (webOrigin(*origin) != origin)
        fuzzing::fail("an origin is not its own origin", *origin);
}

// What the address field shows after reading a typed address reads the same when typed again.
void checkTyped(const std::string &typed)
{
    const auto web = parseTypedWebUrl(typed);
    if (!web)
        return;
    fuzzing::requireUtf8(web->text, "typed web address");
    if (!sameParts(parseTypedWebUrl(web->text), web))
        fuzzing::fail("a typed web address does not read again as the same parts", typed);
}

void checkQuery(const std::string &name, const std::string &value)
{
    const std::string address = "http://127.0.0.1/callback?" + urlquery::encoded({{name, value}});
    const auto items = urlquery::items(address);
    if (items.size() != 1 || items.front().name != name || items.front().value != value)
        fuzzing::fail("an encoded query item does not read back", address);
}

// The items of an address's query; an empty query ("?"), which curl leaves out when it writes an
// address, reads as none.
std::vector<urlquery::ReadItem> queryItems(const std::string &address)
{
    auto items = urlquery::items(address);
    if (items.size() == 1 && items.front().name.empty() && !items.front().value)
        items.clear();
    return items;
}

// A server's base address with the sign-in's paths put after its own; its query stays as it was.
void checkAppendedPaths(const std::string &base)
{
    const auto before = queryItems(base);
    for (const char *path : {"auth/authorize", "auth/token"}) {
        const auto joined = urlquery::appendingPath(base, path);
        if (!joined)
            continue;
        const auto after = queryItems(*joined);
        if (!std::ranges::equal(before, after, [](const auto &a, const auto &b) { return a.name == b.name && a.value == b.value; }))
            fuzzing::fail("a path put after a base address changes its query", *joined);
    }
}

void checkCallback(const std::string &address, const std::string &state)
{
    (void)urlquery::firstValue(urlquery::items(address), "code");
    try {
        (void)callbackCode(address, state, "Home Assistant");
    } catch (const DomilaError &error) {
        // Another sign-in's callback, or the service's refusal.
        fuzzing::checkError(error);
    }
}

// A Hue bridge's address as typed or stored: a usable host, or a refusal that quotes it, and so is text
// whenever the address is.
void checkBridgeHost(const std::string &host)
{
    (void)HueSession::isLocal(host);
    try {
        HueSession::checkHost(host);
    } catch (const DomilaError &error) {
        if (fuzzing::isUtf8(host))
            fuzzing::checkError(error);
    }
}

// The desktop hands the address to `domilactl handle-url`, which passes it on to the sign-in waiting here.
void checkSchemeCallback(std::string_view sent, const std::string &state)
{
    // Past its limit the sign-in reads no further: more would only wait in the socket.
    sent = sent.substr(0, 16 * 1024);
    if (!SchemeCallback::deliver(std::string(sent)))
        return;
    const auto received = waiting->receive();
    if (!received)
        return;
    if (!sent.starts_with(*received))
        fuzzing::fail("a received callback is not the start of the address sent", *received);
    checkCallback(*received, state);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    (void)fuzzing::usePrivateHome();
    waiting = std::make_unique<SchemeCallback>();
    return 0;
}

// Parts: an address or typed text, then a second text (a query value, the expected sign-in state).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto texts = fuzzing::parts(data, size);
    const std::string first(fuzzing::part(texts, 0));
    const std::string second(fuzzing::part(texts, 1));
    checkWebUrl(first);
    checkTyped(first);
    checkQuery(first, second);
    checkAppendedPaths(first);
    checkCallback(first, second);
    checkBridgeHost(first);
    checkSchemeCallback(first, second);
    return 0;
}
