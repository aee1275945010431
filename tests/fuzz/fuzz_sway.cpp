// sway's IPC answers: a frame's header, the workspaces (where the panel may hang) and a command's results.

#include "fuzzing.h"

#include "desktop/sway/swaymessages.h"

using namespace domila;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto texts = fuzzing::parts(data, size);
    if (const auto length = sway::answerLength(fuzzing::part(texts, 0)); length && *length > sway::largestPayload)
        fuzzing::fail("an answer longer than any sway sends was accepted", std::string(fuzzing::part(texts, 0)));
    if (const auto area = sway::focusedWorkArea(fuzzing::part(texts, 1)); area && (area->width <= 0 || area->height <= 0))
        fuzzing::fail("an empty work area was accepted", std::string(fuzzing::part(texts, 1)));
    (void)sway::commandsSucceeded(fuzzing::part(texts, 2));
    return 0;
}
