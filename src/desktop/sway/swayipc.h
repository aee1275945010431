#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

class QWindow;

namespace domila::sway {

// On sway the compositor centres every floating XWayland window whatever it asks for, and X never learns
// where sway's bars are; both are asked of sway itself, through its IPC socket ($SWAYSOCK).

// Whether this process draws through XWayland on sway.
[[nodiscard]] bool isRunning();

// The focused workspace's area (its output without the bars); nothing off sway.
[[nodiscard]] std::optional<QRect> workArea();

// Puts a window that was shown just now back at position once sway has placed it; off sway the window
// stays where the window manager put it.
void keepPlace(QWindow &window, QPoint position);

} // namespace domila::sway
