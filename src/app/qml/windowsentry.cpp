#include "app/shell/qmlwindows.h"
#include "ui/shell/qmlwindow.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Domila_UiPlugin)

namespace domila {
namespace {

// The engine and the windows of the tray program, in the library the program opens for its first window.
class EngineWindows final : public QmlWindows {
public:
    EngineWindows() { m_engine.addImportPath(QStringLiteral("qrc:/")); }

    QWindow *create(const QString &url, const QVariantMap &properties) override
    {
        QQuickWindow *window = createQmlWindow(m_engine, url, properties);
        if (window)
            window->setPersistentSceneGraph(false);
        return window;
    }

    void hide(QWindow &window) override
    {
        window.hide();
        if (auto *quick = qobject_cast<QQuickWindow *>(&window))
            quick->releaseResources();
    }

    void trim() override
    {
        // Compiled components nobody uses any more go too; the next window reads them from the library again.
        m_engine.collectGarbage();
        m_engine.trimComponentCache();
    }

private:
    QQmlEngine m_engine;
};

} // namespace
} // namespace domila

// The one name the tray program looks up after opening this library: the maker of its Qt Quick windows.
extern "C" Q_DECL_EXPORT domila::QmlWindows *domila_open_qml_windows()
{
    // The camera player draws through OpenGL, so every window's scene graph must use it.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    return new domila::EngineWindows;
}
