/*
 * Opens a camera player through a C-style entry point looked up by name in a library, and turns
 * each failure into an exception.
 */
#include "app/cards/cameraplayer.h"

#include "app/libraries/ownlibrary.h"

#include <stdexcept>

namespace domila {

namespace {

using OpenPlayer = QObject *(*)(const char *url, const char *authorization);

} // namespace

std::unique_ptr<QObject> openCameraPlayer(const QUrl &url, const std::optional<std::string> &authorization)
{
    // Being static, the lookup runs once, and a failed one is also kept until the program ends.
    static const LibraryEntry entry =
        ownLibraryEntry({DOMILA_PLAYER_BUILT, DOMILA_PLAYER_FROM_PROGRAM, "domila_open_camera_player"});
    if (!entry.address) {
        qWarning("%s", qPrintable(entry.failure));
        throw std::runtime_error("the camera player is not installed");
    }
    const auto open = reinterpret_cast<OpenPlayer>(entry.address);
    // Held in a variable so the pointer passed to open stays valid during the call.
    const QByteArray address = url.toEncoded();
    std::unique_ptr<QObject> player(open(address.constData(), authorization ? authorization->c_str() : nullptr));
    if (!player)
        throw std::runtime_error("the camera player could not be started");
    return player;
}

} // namespace domila
