#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

namespace domila {

// One tray program per user. The first instance listens on a private local socket in the user's
// runtime folder; a later start hands its arguments (such as --toggle-panel) to it and exits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // $XDG_RUNTIME_DIR/domila.socket (the folder only the user can enter).
    static QString defaultSocketPath();

    explicit SingleInstance(QString socketPath = defaultSocketPath(), QObject *parent = nullptr);

    // True when a running instance took the arguments; then this process should exit.
    [[nodiscard]] bool handOver(const QStringList &arguments) const;
    // Becomes the running instance. False when another instance answers on the socket or it cannot be created.
    bool listen();

signals:
    void argumentsReceived(const QStringList &arguments);

private:
    void readFrom(class QLocalSocket *client);

    QString m_socketPath;
    QLocalServer m_server;
};

} // namespace domila
