#pragma once

#include "app/connections/connectionsview.h"
#include "app/shell/idlerelease.h"

#include <QObject>
#include <QPointer>

class QWindow;

namespace domila {

class DeviceStore;
class QmlWindows;

// The connections window: the list of connections, the catalogue of kinds and the connect sheet. Created
// on first show and reused, so a second "Connections" brings the same window to the front; let go a while
// after it is closed.
class ConnectionsWindow : public QObject {
    Q_OBJECT
public:
    ConnectionsWindow(DeviceStore &store, QmlWindows &windows,
                      std::chrono::milliseconds releaseAfter = IdleRelease::defaultDelay, QObject *parent = nullptr);
    ~ConnectionsWindow() override;

public slots:
    void show();

private:
    ConnectionsView m_view;
    QmlWindows &m_windows;
    QPointer<QWindow> m_window;
    IdleRelease m_release;
};

} // namespace domila
