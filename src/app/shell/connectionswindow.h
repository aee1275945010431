#pragma once

#include "app/connections/connectionsview.h"
#include "app/shell/idlerelease.h"

#include <QObject>
#include <QPointer>

class QQuickWindow;

namespace domila {

class DeviceStore;
class QmlEngineOnDemand;

// The connections window: the list of connections, the catalogue of kinds and the connect sheet. Created
// on first show and reused, so a second "Connections" brings the same window to the front; let go a while
// after it is closed.
class ConnectionsWindow : public QObject {
    Q_OBJECT
public:
    ConnectionsWindow(DeviceStore &store, QmlEngineOnDemand &engine,
                      std::chrono::milliseconds releaseAfter = IdleRelease::defaultDelay, QObject *parent = nullptr);
    ~ConnectionsWindow() override;

public slots:
    void show();

private:
    ConnectionsView m_view;
    QmlEngineOnDemand &m_engine;
    QPointer<QQuickWindow> m_window;
    IdleRelease m_release;
};

} // namespace domila
