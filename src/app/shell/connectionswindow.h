#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QQuickWindow;

namespace domila {

class DeviceStore;

// The connections window: each connection with the status of its last listing. Created on first
// show and reused, so a second "Connections" brings the same window to the front.
class ConnectionsWindow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The program creates its one connections window.")
    // Maps {name, status, failed}, in stored order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
public:
    ConnectionsWindow(DeviceStore &store, QQmlEngine &engine, QObject *parent = nullptr);
    ~ConnectionsWindow() override;

    [[nodiscard]] QVariantList rows() const;

public slots:
    void show();

signals:
    void rowsChanged();

private:
    DeviceStore &m_store;
    QQmlEngine &m_engine;
    QPointer<QQuickWindow> m_window;
};

} // namespace domila
