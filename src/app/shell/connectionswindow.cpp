#include "app/shell/connectionswindow.h"

#include "app/connections/connectionstatus.h"
#include "app/shell/qmlwindow.h"
#include "app/store/devicestore.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace domila {

ConnectionsWindow::ConnectionsWindow(DeviceStore &store, QQmlEngine &engine, QObject *parent)
    : QObject(parent), m_store(store), m_engine(engine)
{
    connect(&m_store, &DeviceStore::connectionsChanged, this, &ConnectionsWindow::rowsChanged);
    connect(&m_store, &DeviceStore::devicesChanged, this, &ConnectionsWindow::rowsChanged);
    connect(&m_store, &DeviceStore::failuresChanged, this, &ConnectionsWindow::rowsChanged);
}

ConnectionsWindow::~ConnectionsWindow()
{
    delete m_window;
}

QVariantList ConnectionsWindow::rows() const
{
    QVariantList rows;
    for (const auto &connection : m_store.connections()) {
        const auto status = connectionStatus(connection, m_store.failures(), m_store.devices());
        rows.append(QVariantMap{{QStringLiteral("name"), QString::fromStdString(connection.name)},
                                {QStringLiteral("status"), QString::fromStdString(status.text)},
                                {QStringLiteral("failed"), status.failed}});
    }
    return rows;
}

void ConnectionsWindow::show()
{
    if (!m_window)
        m_window = createQmlWindow(m_engine, QStringLiteral("qrc:/Domila/App/qml/ConnectionsWindow.qml"),
                                   {{QStringLiteral("overview"), QVariant::fromValue(this)}});
    if (!m_window)
        return;
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

} // namespace domila
