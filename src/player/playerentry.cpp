#include "player/mpvplayer.h"

#include <QtGlobal>

// The one name the tray program looks up after opening this library: a new player of the stream, with
// the header on every request, or null when mpv cannot be started for it.
extern "C" Q_DECL_EXPORT QObject *domila_open_camera_player(const char *url, const char *authorization)
{
    try {
        const std::optional<std::string> header = authorization ? std::optional<std::string>(authorization) : std::nullopt;
        return new domila::MpvPlayer(QUrl(QString::fromUtf8(url), QUrl::StrictMode), header);
    } catch (const std::exception &) {
        return nullptr;
    }
}
