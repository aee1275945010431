#include "app/cards/cameraplayer.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>
#include <stdexcept>

namespace domila {

namespace {

using OpenPlayer = QObject *(*)(const char *url, const char *authorization);

// A program of this build tree plays with the library built in it; an installed program only ever with
// the one installed beside it.
QString playerLibraryPath()
{
    const QString programs = QCoreApplication::applicationDirPath();
    if (programs.startsWith(QStringLiteral(DOMILA_BUILD_TREE "/")))
        return QStringLiteral(DOMILA_PLAYER_BUILT);
    return programs + QStringLiteral("/" DOMILA_PLAYER_FROM_PROGRAM);
}

OpenPlayer openPlayerEntry()
{
    void *library = dlopen(QFile::encodeName(playerLibraryPath()).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        qWarning("The camera player could not be loaded: %s", dlerror());
        return nullptr;
    }
    return reinterpret_cast<OpenPlayer>(dlsym(library, "domila_open_camera_player"));
}

} // namespace

std::unique_ptr<QObject> openCameraPlayer(const QUrl &url, const std::optional<std::string> &authorization)
{
    static const OpenPlayer open = openPlayerEntry();
    if (!open)
        throw std::runtime_error("the camera player is not installed");
    const QByteArray address = url.toEncoded();
    std::unique_ptr<QObject> player(open(address.constData(), authorization ? authorization->c_str() : nullptr));
    if (!player)
        throw std::runtime_error("the camera player could not be started");
    return player;
}

} // namespace domila
