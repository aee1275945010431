#include "ui/shell/qmlwindow.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace domila {

QQuickWindow *createQmlWindow(QQmlEngine &engine, const QString &url, const QVariantMap &properties)
{
    QQmlComponent component(&engine, QUrl(url));
    // Creating from a component that failed to load crashes inside Qt, so its errors are checked first.
    if (!component.isReady()) {
        qWarning("%s could not be loaded: %s", qPrintable(url), qPrintable(component.errorString()));
        return nullptr;
    }
    QObject *created = component.createWithInitialProperties(properties);
    auto *window = qobject_cast<QQuickWindow *>(created);
    if (!window) {
        qWarning("%s did not make a window: %s", qPrintable(url), qPrintable(component.errorString()));
        delete created;
    }
    return window;
}

} // namespace domila
