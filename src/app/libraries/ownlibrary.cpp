/*
 * Picks a library's path by where the program runs from, opens it and looks up one entry,
 * reporting a failure as text.
 */
#include "app/libraries/ownlibrary.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

namespace domila {

LibraryEntry ownLibraryEntry(const OwnLibrary &library)
{
    const QString programs = QCoreApplication::applicationDirPath();
    // The slash keeps a sibling folder out: with a tree /a/build, a program in /a/build2 does not
    // match.
    const QString path = programs.startsWith(QStringLiteral(DOMILA_BUILD_TREE "/"))
        ? QString::fromUtf8(library.builtPath)
        : programs + QLatin1Char('/') + QString::fromUtf8(library.pathFromProgram);
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return {nullptr, QStringLiteral("%1 could not be loaded: %2").arg(path, QString::fromLocal8Bit(dlerror()))};
    // On success the handle stays open, since closing it could unload the code behind the address.
    if (void *found = dlsym(handle, library.entry))
        return {found, {}};
    dlclose(handle);
    return {nullptr, QStringLiteral("%1 has no %2").arg(path, QString::fromUtf8(library.entry))};
}

} // namespace domila
