/*
 * Builds the bytes sent to sway and interprets the bytes that come back, without touching a socket
 * itself. message frames a request, answerLength checks the header of an answer, and the JSON
 * after it goes to focusedWorkArea or commandsSucceeded. An unexpected shape or type yields
 * nothing or false.
 */
#include "desktop/sway/swaymessages.h"

#include "core/model/jsontext.h"

#include <cstring>

namespace domila::sway {

namespace {

constexpr std::string_view magic = "i3-ipc";

std::string word(std::uint32_t value)
{
    // Copying the memory keeps the machine's byte order: 1 becomes 01 00 00 00 on a little-endian
    // machine.
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

std::optional<int> coordinate(const nlohmann::json &rect, const char *name)
{
    const auto found = rect.find(name);
    if (found == rect.end() || !found->is_number_integer())
        return std::nullopt;
    const auto value = found->get<std::int64_t>();
    // Checked before the cast, so narrowing to int loses nothing: 3000000000 is refused here.
    if (value < -1'000'000 || value > 1'000'000)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

std::string message(MessageType type, std::string_view payload)
{
    // A getWorkspaces request without payload is 6 bytes of magic, 4 of length 0 and 4 of type 1:
    // 14 in all, which is headerSize.
    return std::string(magic) + word(static_cast<std::uint32_t>(payload.size())) + word(static_cast<std::uint32_t>(type))
        + std::string(payload);
}

std::optional<std::size_t> answerLength(std::string_view header)
{
    if (header.size() < headerSize || header.substr(0, magic.size()) != magic)
        return std::nullopt;
    std::uint32_t length = 0;
    std::memcpy(&length, header.data() + magic.size(), sizeof length);
    // Refused before the caller starts to gather that many bytes in memory.
    if (length > largestPayload)
        return std::nullopt;
    return length;
}

std::optional<Area> focusedWorkArea(std::string_view payload)
{
    const nlohmann::json workspaces = parseJson(payload);
    if (!workspaces.is_array())
        return std::nullopt;
    for (const auto &workspace : workspaces) {
        // Comparing as JSON makes a missing or non-boolean value count as not focused, where a
        // conversion to bool would throw.
        if (!workspace.is_object() || workspace.value("focused", nlohmann::json()) != true)
            continue;
        const auto rect = workspace.find("rect");
        if (rect == workspace.end() || !rect->is_object())
            return std::nullopt;
        const auto x = coordinate(*rect, "x"), y = coordinate(*rect, "y");
        const auto width = coordinate(*rect, "width"), height = coordinate(*rect, "height");
        if (!x || !y || !width || !height || *width <= 0 || *height <= 0)
            return std::nullopt;
        return Area{*x, *y, *width, *height};
    }
    return std::nullopt;
}

bool commandsSucceeded(std::string_view payload)
{
    const nlohmann::json results = parseJson(payload);
    // An empty list confirms no command, so it is not taken as success.
    if (!results.is_array() || results.empty())
        return false;
    for (const auto &result : results) {
        if (!result.is_object() || result.value("success", nlohmann::json()) != true)
            return false;
    }
    return true;
}

std::string moveCommand(std::uint64_t windowId, int x, int y)
{
    return "[id=" + std::to_string(windowId) + "] move absolute position " + std::to_string(x) + " " + std::to_string(y);
}

} // namespace domila::sway
