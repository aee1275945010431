#pragma once

#include <QString>
#include <QVariantMap>

class QWindow;

namespace domila {

// The tray program's windows drawn with Qt Quick. They are made by a library of their own, which holds the
// QML engine and every module the windows import, so that the program waits in the tray without Qt Quick.
class QmlWindows {
public:
    virtual ~QmlWindows() = default;

    // The window that the QML file at url describes, with its required properties set; null, with the reason
    // in the log, when the file cannot be loaded or does not describe a window.
    [[nodiscard]] virtual QWindow *create(const QString &url, const QVariantMap &properties) = 0;
    // Hides a window it made and lets go of its scene graph: the camera players' render contexts go with it.
    virtual void hide(QWindow &window) = 0;
    // Lets go of what the engine keeps for windows that are gone; the next window reads it again.
    virtual void trim() = 0;
};

} // namespace domila
