#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace domila::sway {

// sway's IPC messages (the i3 protocol): "i3-ipc", the payload's length and the message type, both in
// the machine's byte order, then the payload; answers are framed the same way and carry JSON.
enum class MessageType : std::uint32_t { runCommand = 0, getWorkspaces = 1 };

inline constexpr std::size_t headerSize = 14;
// A larger answer is no answer of a compositor we know.
inline constexpr std::uint32_t largestPayload = 4 * 1024 * 1024;

[[nodiscard]] std::string message(MessageType type, std::string_view payload);

// The answer's length from its header (the first headerSize bytes); nothing when they are no header.
[[nodiscard]] std::optional<std::size_t> answerLength(std::string_view header);

struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Area &) const = default;
};

// The focused workspace's area (the output without its bars) from a get_workspaces answer.
[[nodiscard]] std::optional<Area> focusedWorkArea(std::string_view payload);

// Whether every command of a run_command answer succeeded.
[[nodiscard]] bool commandsSucceeded(std::string_view payload);

// The command that moves the XWayland window with that X id to a place on the whole desktop.
[[nodiscard]] std::string moveCommand(std::uint64_t windowId, int x, int y);

} // namespace domila::sway
