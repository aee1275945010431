#include "desktop/singleinstance.h"

#include <QDataStream>
#include <QLocalSocket>
#include <QStandardPaths>

namespace domila {

namespace {

constexpr int handOverTimeoutMs = 2000;
// Arguments are a handful of short words; anything bigger is not from our own client.
constexpr qint64 largestMessage = 64 * 1024;

} // namespace

QString SingleInstance::defaultSocketPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/domila.socket");
}

SingleInstance::SingleInstance(QString socketPath, QObject *parent)
    : QObject(parent), m_socketPath(std::move(socketPath))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (auto *client = m_server.nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] { readFrom(client); });
        }
    });
}

bool SingleInstance::handOver(const QStringList &arguments) const
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(handOverTimeoutMs))
        return false;
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    stream << arguments;
    socket.write(message);
    const bool sent = socket.waitForBytesWritten(handOverTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

bool SingleInstance::listen()
{
    // Checked first: listening with access options replaces the socket file even when it is alive.
    QLocalSocket probe;
    probe.connectToServer(m_socketPath);
    if (probe.waitForConnected(handOverTimeoutMs))
        return false;
    // Left behind by an instance that did not end cleanly: nobody answers on it any more.
    QLocalServer::removeServer(m_socketPath);
    return m_server.listen(m_socketPath);
}

void SingleInstance::readFrom(QLocalSocket *client)
{
    if (client->bytesAvailable() > largestMessage) {
        client->abort();
        return;
    }
    QDataStream stream(client);
    stream.startTransaction();
    QStringList arguments;
    stream >> arguments;
    if (stream.commitTransaction())
        emit argumentsReceived(arguments);
}

} // namespace domila
