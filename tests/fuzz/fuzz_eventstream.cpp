// A Hue bridge's event stream as the live reader takes it, cut into the pieces the network might
// deliver (the first part's bytes, in pieces as long as the second part is), each event checked for
// lights; and a service's Retry-After header (the third part).

#include "fuzzing.h"

#include "core/connectors/hue/huewatch.h"
#include "core/net/eventstream.h"
#include "core/net/ratelimit.h"

using namespace domila;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto texts = fuzzing::parts(data, size);
    const std::string_view stream = fuzzing::part(texts, 0);
    const std::size_t piece = fuzzing::part(texts, 1).size() + 1;
    EventStreamReader reader;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        for (const auto &event : reader.feed(stream.substr(at, piece))) {
            if (event.size() > EventStreamReader::maxEventBytes)
                fuzzing::fail("an event larger than the reader holds came through");
            (void)hue::changesListing(event);
        }
    }
    const auto now = std::chrono::system_clock::now();
    const auto wait = retryAt(std::string(fuzzing::part(texts, 2)), now);
    if (wait < now || wait > now + std::chrono::hours(24))
        fuzzing::fail("a Retry-After waits less than nothing or more than a day");
    return 0;
}
