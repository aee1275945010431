// Reports what one playing camera costs: the program's CPU use and resident memory while the card plays the
// fake bridge's live stream, and the resident memory after the card is hidden again. It reports; it does
// not judge. Runs on an X display with OpenGL (tests/e2e/desktop-session.sh --no-tray).
#include "player/showncard.h"
#include "core/connectors/camerabridge/camerabridgeconnector.h"
#include "connectors/camerabridge/fakecamerabridge.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>

#include <clocale>
#include <malloc.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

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
    // As the tray program does: one shared heap instead of one per decoder thread.
    mallopt(M_ARENA_MAX, 1);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    setlocale(LC_NUMERIC, "C");

    domila::test::FakeCameraBridge bridge({.streams = {"door"}, .username = "viewer", .password = "s3cret"});
    domila::CameraBridgeConnector connector(bridge.baseURL(), "viewer", "s3cret");
    domila::test::ShownCard card(std::get<domila::Camera>(connector.devices().front()));
    domila::CameraCardModel &model = card.model();

    std::cout << "panel closed, before playback: resident memory " << residentMemory() << "\n";
    // Three rounds tell memory that one-time caches (fonts, shaders, the GL driver) keep from memory
    // that each playback leaves behind.
    for (int round = 1; round <= 3; ++round) {
        card.show();
        runFor(std::chrono::seconds(2));
        const double before = cpuSeconds();
        constexpr double measured = 4.0;
        runFor(std::chrono::milliseconds(static_cast<int>(measured * 1000)));
        const double used = cpuSeconds() - before;
        std::cout << "round " << round << ", playing at " << card.playedSeconds()
                  << " s of the stream: CPU " << 100.0 * used / measured << " % of one core, resident memory "
                  << residentMemory() << "\n";

        card.hide();
        runFor(std::chrono::seconds(3));
        // What the allocator only keeps for reuse is handed back first.
        malloc_trim(0);
        std::cout << "round " << round << ", panel closed 3 s: resident memory " << residentMemory() << ", player "
                  << (model.player() ? "still there" : "gone") << "\n";
    }
    return 0;
}
