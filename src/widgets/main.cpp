#include "core/usage/usagelog.h"
#include "desktop/singleinstance.h"
#include "desktop/wakewatch.h"
#include "desktop/windowplatform.h"
#include "widgets/entry/entrycommand.h"
#include "widgets/host/widgethost.h"
#include "widgets/configuration/widgetsfile.h"

#include <CLI/CLI.hpp>

#include <QApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>

#include <iostream>
#include <malloc.h>
#include <string>

Q_IMPORT_QML_PLUGIN(Domila_UiPlugin)
Q_IMPORT_QML_PLUGIN(Domila_WidgetsPlugin)

namespace {

struct Options {
    std::string entryKind;
    std::string family = "small";
    std::string deviceId;
    bool json = false;
    bool whenConfigured = false;
};

QString socketPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/domila-widgets.socket");
}

int printEntry(const Options &options, const CLI::App &app)
{
    domila::EntryRequest request{.kind = *domila::kindFromName(options.entryKind),
                                 .family = *domila::familyFromShortName(options.family),
                                 .deviceId = std::nullopt,
                                 .json = options.json};
    if (app.count("--device") > 0)
        request.deviceId = options.deviceId;
    domila::printEntry(request, std::cout);
    return 0;
}

int runHost(int argc, char **argv, bool whenConfigured)
{
    // A second start leaves the running host alone, before paying for a connection to the display.
    domila::SingleInstance instance(socketPath());
    if (instance.handOver({}))
        return 0;
    const auto path = domila::WidgetsFile::defaultPath();
    // Started with the tray program or at login: nothing to show, nothing to run.
    if (whenConfigured && domila::WidgetsFile::load(path).empty())
        return 0;

    // Each window renders on a thread of its own, which would otherwise keep a heap of its own: one shared
    // heap holds the memory of a host that stays up all day to what its widgets use.
    mallopt(M_ARENA_MAX, 1);
    domila::preferXWayland();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("domila-widgets"));
    QApplication::setApplicationDisplayName(QStringLiteral("Domila Widgets"));
    QApplication::setDesktopFileName(QStringLiteral("domila-widgets"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/Domila/Ui/icons/domila.svg")));
    // Toggles live in the tray: closing a menu or removing the last widget does not end the host.
    QApplication::setQuitOnLastWindowClosed(false);
    if (!instance.listen() && instance.handOver({}))
        return 0;

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    domila::WidgetHost host(path, engine);
    domila::watchWakingSoon(&host, [&host] { host.reconnect(); });
    host.start();
    // Started on purpose with nothing configured: one widget of each kind to begin with.
    if (host.configuration().empty()) {
        host.addWidget(domila::WidgetKind::airConditioner);
        host.addWidget(domila::WidgetKind::television);
    }
    return QApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    // Everything this process runs counts as a widget or a toggle.
    domila::UsageLog::setProcessRole(domila::UsageLog::ProcessRole::widgetHost);

    Options options;
    CLI::App cli{"Desktop widgets and power toggles for your Domila devices.", "domila-widgets"};
    cli.add_option("--entry", options.entryKind, "Print what a widget of this kind shows, then exit")
        ->check(CLI::IsMember({"AirConditioner", "Television"}));
    cli.add_option("--family", options.family, "The widget's size (default small)")->check(CLI::IsMember({"small", "medium", "large"}));
    cli.add_option("--device", options.deviceId, "The device's id (default: the first of its kind)");
    cli.add_flag("--json", options.json, "Print JSON for status bars and scripts");
    cli.add_flag("--when-configured", options.whenConfigured, "Leave at once when no widget or toggle is configured");
    cli.set_version_flag("--version", std::string("domila-widgets ") + DOMILA_VERSION);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError &error) {
        return cli.exit(error);
    }
    if (!options.entryKind.empty())
        return printEntry(options, cli);
    return runHost(argc, argv, options.whenConfigured);
}
