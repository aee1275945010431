// Reports what one playing camera costs: the program's CPU use and resident memory while the card plays the
// fake bridge's live stream, and the resident memory after the card is hidden again. It reports; it does
// not judge. Runs on an X display with OpenGL (tests/e2e/desktop-session.sh --no-tray).
#include "app/cards/cameracardmodel.h"
#include "core/connectors/camerabridge/camerabridgeconnector.h"
#include "support/fakecamerabridge.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <clocale>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(Domila_AppPlugin)

namespace {

void runFor(std::chrono::milliseconds span)
{
    QDeadlineTimer deadline(span);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// User and system CPU time of the whole program, in seconds.
double cpuSeconds()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string skipped;
    for (int field = 3; field < 14; ++field)
        fields >> skipped;
    double user = 0;
    double system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string residentMemory()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return line.substr(6 + line.substr(6).find_first_not_of(" \t"));
    return "unknown";
}

} // namespace

int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    setlocale(LC_NUMERIC, "C");

    domila::test::FakeCameraBridge bridge({.streams = {"door"}, .username = "viewer", .password = "s3cret"});
    domila::CameraBridgeConnector connector(bridge.baseURL(), "viewer", "s3cret");
    domila::CameraCardModel model(std::get<domila::Camera>(connector.devices().front()));

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData("import Domila.App\nCameraCard { width: 380 }", QUrl());
    std::unique_ptr<QQuickItem> card(
        qobject_cast<QQuickItem *>(component.createWithInitialProperties({{"model", QVariant::fromValue(&model)}})));
    QQuickWindow window;
    card->setParentItem(window.contentItem());
    window.resize(400, 400);

    window.show();
    runFor(std::chrono::seconds(2));
    std::cout << "resident memory, panel open, before playback settles: " << residentMemory() << "\n";
    const double before = cpuSeconds();
    constexpr double measured = 4.0;
    runFor(std::chrono::milliseconds(static_cast<int>(measured * 1000)));
    const double used = cpuSeconds() - before;
    std::cout << "playing " << model.player()->position() << " s in: CPU " << 100.0 * used / measured
              << " % of one core, resident memory " << residentMemory() << "\n";

    window.hide();
    window.releaseResources();
    runFor(std::chrono::seconds(3));
    std::cout << "panel closed 3 s: resident memory " << residentMemory() << ", player "
              << (model.player() ? "still there" : "gone") << "\n";
    card.reset();
    return 0;
}
