/*
 * Builds the connections window on request and reuses it until IdleRelease deletes it after a
 * while hidden; the QPointer then reads null and the next show() builds a new one.
 */
#include "app/shell/connectionswindow.h"

#include "app/shell/qmlwindows.h"

#include <QWindow>

namespace domila {

ConnectionsWindow::ConnectionsWindow(DeviceStore &store, QmlWindows &windows, std::chrono::milliseconds releaseAfter,
                                     QObject *parent)
    : QObject(parent), m_view(store), m_windows(windows), m_release(windows, releaseAfter)
{
}

ConnectionsWindow::~ConnectionsWindow()
{
    // The scene holds a pointer to m_view, so it has to go before the members do.
    delete m_window;
}

void ConnectionsWindow::show()
{
    if (!m_window) {
        m_window = m_windows.create(QStringLiteral("qrc:/Domila/App/qml/ConnectionsWindow.qml"),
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
