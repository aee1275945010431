#pragma once

#include <QObject>
#include <QUrl>

#include <memory>
#include <optional>
#include <string>

namespace domila {

// A new live player of the stream, from the camera player's library, which is opened on the first call:
// libmpv and FFmpeg are loaded only once a camera plays. The player signals failed() when the stream
// cannot be played. Throws std::runtime_error when the library or mpv cannot be had.
std::unique_ptr<QObject> openCameraPlayer(const QUrl &url, const std::optional<std::string> &authorization);

} // namespace domila
