#pragma once

#include <QString>
#include <QVariantMap>

class QQmlEngine;
class QQuickWindow;

namespace domila {

// Creates the window that the QML file at url describes, with its required properties set. Returns null,
// with the reason in the log, when the file cannot be loaded or does not describe a window.
[[nodiscard]] QQuickWindow *createQmlWindow(QQmlEngine &engine, const QString &url, const QVariantMap &properties);

} // namespace domila
