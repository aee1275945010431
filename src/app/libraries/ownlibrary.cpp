#include "app/libraries/ownlibrary.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

namespace domila {

void *ownLibraryEntry(const char *builtPath, const char *pathFromProgram, const char *entry)
{
    const QString programs = QCoreApplication::applicationDirPath();
    const QString path = programs.startsWith(QStringLiteral(DOMILA_BUILD_TREE "/"))
        ? QString::fromUtf8(builtPath)
        : programs + QLatin1Char('/') + QString::fromUtf8(pathFromProgram);
    void *library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        qWarning("%s could not be loaded: %s", qPrintable(path), dlerror());
        return nullptr;
    }
    void *found = dlsym(library, entry);
    if (!found)
        qWarning("%s has no %s", qPrintable(path), entry);
    return found;
}

} // namespace domila
