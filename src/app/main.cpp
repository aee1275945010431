#include "app/panel/panelmodel.h"
#include "app/shell/connectionswindow.h"
#include "app/shell/menupanel.h"
#include "app/shell/qmlwindowsondemand.h"
#include "app/shell/widgethoststart.h"
#include "app/store/devicestore.h"
#include "app/usage/analyticssink.h"
#include "app/usage/usageuploader.h"
#include "desktop/singleinstance.h"
#include "desktop/wakewatch.h"
#include "desktop/windowplatform.h"

#include <QApplication>
#include <QIcon>

#include <clocale>
#include <iostream>
#include <malloc.h>

namespace {

constexpr auto togglePanel = "--toggle-panel";
constexpr auto openConnections = "--connections";

constexpr auto usage = "Usage: domila [--toggle-panel | --connections]\n"
                       "Domila in the tray: the air conditioners, TVs, lights and cameras of your connections.\n"
                       "A running Domila is handed the request; otherwise Domila starts and follows it.\n\n"
                       "  --toggle-panel  Open the panel, or close it when it is open\n"
                       "  --connections   Open the connections window\n"
                       "  --version       Print the version and exit\n"
                       "  --help          Print this help and exit\n";

QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// What a later start asked for: --toggle-panel opens or closes the panel, --connections opens the
// connections window, a plain start opens the panel.
void followArguments(const QStringList &arguments, domila::MenuPanel &menu, domila::ConnectionsWindow &connections)
{
    if (arguments.contains(QLatin1String(openConnections)))
        connections.show();
    else if (arguments.contains(QLatin1String(togglePanel)))
        menu.toggle();
    else
        menu.show();
}

} // namespace

int main(int argc, char **argv)
{
    // Every camera player starts decoder threads, and each new thread would otherwise keep a heap of
    // its own after the player is gone: one shared heap lets a closed panel give its memory back.
    mallopt(M_ARENA_MAX, 1);
    // A later start only hands its arguments over, before paying for a connection to the display.
    const QStringList arguments = argumentsOf(argc, argv);
    if (arguments.contains(QLatin1String("--version"))) {
        std::cout << "domila " << DOMILA_VERSION << '\n';
        return 0;
    }
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        std::cout << usage;
        return 0;
    }
    if (domila::SingleInstance().handOver(arguments))
        return 0;
    domila::preferXWayland();
    QApplication app(argc, argv);
    // mpv reads numbers in the C locale; Qt has just set the user's.
    setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("domila"));
    QApplication::setApplicationDisplayName(QStringLiteral("Domila"));
    QApplication::setApplicationVersion(QStringLiteral(DOMILA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("domila"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/Domila/Tray/domila.svg")));
    // The program lives in the tray: closing its windows does not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    domila::SingleInstance instance;
    if (!instance.listen() && instance.handOver(arguments))
        return 0;

    domila::DeviceStore store;
    domila::watchWakingSoon(&store, [&store] { store.reconnect(); });
    domila::PanelModel panel(store);
    domila::UsageUploader uploader(domila::sendToAnalytics);
    uploader.start();

    // Opened with the first window: until the panel opens the program loads no Qt Quick and runs no QML.
    domila::QmlWindowsOnDemand windows;
    domila::MenuPanel menu(store, panel, windows);
    domila::ConnectionsWindow connections(store, windows);
    QObject::connect(&menu, &domila::MenuPanel::connectionsRequested, &connections, &domila::ConnectionsWindow::show);
    QObject::connect(&instance, &domila::SingleInstance::argumentsReceived, &menu,
                     [&menu, &connections](const QStringList &received) { followArguments(received, menu, connections); });
    menu.install();
    domila::startWidgetHost();
    if (arguments.contains(QLatin1String(togglePanel)) && !menu.isShown())
        menu.show();
    if (arguments.contains(QLatin1String(openConnections)))
        connections.show();
    return QApplication::exec();
}
