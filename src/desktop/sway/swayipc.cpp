/*
 * Asks sway for the work area and for window moves over its IPC socket. Each request opens its own
 * connection in ask, which sends one framed message, blocks until the framed answer is complete
 * and returns its JSON. Every wait has a limit, and a failure at any step comes back as an empty
 * result.
 */
#include "desktop/sway/swayipc.h"

#include "desktop/sway/swaymessages.h"
#include "desktop/windowplatform.h"

#include <QLocalSocket>
#include <QWindow>

#include <string>

namespace domila::sway {

namespace {

// sway answers at once; a compositor that does not is not waited for.
constexpr int answerWait = 1000;

std::optional<std::string> ask(MessageType type, const std::string &payload)
{
    const QByteArray path = qgetenv("SWAYSOCK");
    if (path.isEmpty())
        return std::nullopt;
    QLocalSocket socket;
    socket.connectToServer(QString::fromLocal8Bit(path));
    if (!socket.waitForConnected(answerWait))
        return std::nullopt;
    const std::string sent = message(type, payload);
    socket.write(sent.data(), static_cast<qint64>(sent.size()));
    if (!socket.waitForBytesWritten(answerWait))
        return std::nullopt;
    std::string received;
    std::optional<std::size_t> length;
    // The answer may come in pieces, and its size is unknown until the 14 header bytes are in.
    // With a length of 100 the loop goes on until 114 bytes are held.
    while (!length || received.size() < headerSize + *length) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(answerWait))
            return std::nullopt;
        const QByteArray chunk = socket.readAll();
        received.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
        if (!length && received.size() >= headerSize && !(length = answerLength(received)))
            return std::nullopt;
    }
    return received.substr(headerSize, *length);
}

} // namespace

bool isRunning()
{
    return drawsThroughXWayland() && !qgetenv("SWAYSOCK").isEmpty();
}

std::optional<QRect> workArea()
{
    if (!isRunning())
        return std::nullopt;
    const auto answer = ask(MessageType::getWorkspaces, {});
    const auto area = answer ? focusedWorkArea(*answer) : std::nullopt;
    if (!area)
        return std::nullopt;
    return QRect(area->x, area->y, area->width, area->height);
}

void keepPlace(QWindow &window, QPoint position)
{
    if (!isRunning())
        return;
    // sway places the window when it maps it; that first move is answered by moving it back, once.
    auto *pending = new QObject(&window);
    // pending is the context of both connections, so deleting it ends the watch, and as the
    // window's child it never outlives the window. A refused or unanswered move leaves it in
    // place, so the next change of position tries again.
    const auto putBack = [&window, position, pending] {
        if (window.position() == position)
            return;
        const auto answer = ask(MessageType::runCommand, moveCommand(window.winId(), position.x(), position.y()));
        if (answer && commandsSucceeded(*answer))
            pending->deleteLater();
    };
    QObject::connect(&window, &QWindow::xChanged, pending, putBack);
    QObject::connect(&window, &QWindow::yChanged, pending, putBack);
}

} // namespace domila::sway
