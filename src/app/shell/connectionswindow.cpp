#include "app/shell/connectionswindow.h"

#include "ui/shell/qmlengineondemand.h"
#include "ui/shell/qmlwindow.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace domila {

ConnectionsWindow::ConnectionsWindow(DeviceStore &store, QmlEngineOnDemand &engine, std::chrono::milliseconds releaseAfter,
                                     QObject *parent)
    : QObject(parent), m_view(store), m_engine(engine), m_release(engine, releaseAfter)
{
}

ConnectionsWindow::~ConnectionsWindow()
{
    delete m_window;
}

void ConnectionsWindow::show()
{
    if (!m_window) {
        m_window = createQmlWindow(m_engine.engine(), QStringLiteral("qrc:/Domila/App/qml/ConnectionsWindow.qml"),
                                   {{QStringLiteral("view"), QVariant::fromValue(&m_view)}});
        if (!m_window)
            return;
        m_release.watch(m_window);
    }
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

} // namespace domila
