/*
 * Runs the tray icon and the panel window that hangs beneath it. install() has to come first,
 * because whether m_tray exists decides how createPanel() sets up the window, whether focus loss
 * closes it and whether layoutAtAnchor() positions it. show() builds the window if needed, fixes
 * m_anchor and lays the panel out before it appears; later size changes repeat only the layout.
 * Closing merely hides the window, but IdleRelease may delete it afterwards, so m_window can be
 * null again between two openings.
 */
#include "app/shell/menupanel.h"

#include "app/panel/panelmodel.h"
#include "app/shell/panelplacement.h"
#include "app/shell/qmlwindows.h"
#include "app/shell/trayicon.h"
#include "app/store/devicestore.h"
#include "app/update/updatedialog.h"
#include "core/usage/usagelog.h"
#include "desktop/desktopnotice.h"
#include "desktop/sway/swayipc.h"
#include "desktop/windowplatform.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWindow>

namespace domila {

namespace {

// How long after a close by focus loss toggle() ignores a click: at 120 ms the panel stays closed,
// from 300 ms on it opens.
constexpr qint64 clickAfterFocusLossMs = 300;
// Room for the title bar and borders the window manager adds around an ordinary window.
constexpr int ordinaryWindowFrame = 64;

// The screen without its bars; on sway the workspace's area, since X knows nothing of sway's bars.
QRect freeArea(const QScreen &screen)
{
    return sway::workArea().value_or(screen.availableGeometry());
}

} // namespace

MenuPanel::MenuPanel(DeviceStore &store, PanelModel &panel, QmlWindows &windows, std::chrono::milliseconds releaseAfter,
                     QObject *parent)
    : QObject(parent), m_store(store), m_panelModel(panel), m_windows(windows), m_release(windows, releaseAfter)
{
}

MenuPanel::~MenuPanel()
{
    // The scene holds pointers to this object and to the panel model, so it is deleted while both
    // still exist.
    delete m_window;
}

void MenuPanel::install()
{
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        installTrayIcon();
        return;
    }
    showDesktopNotice(QStringLiteral("No system tray"),
                      QStringLiteral("Domila found no system tray on this desktop, so its panel opens as a window. "
                                     "Run “domila --toggle-panel”, for example from a keyboard shortcut, to open and close it."));
    show();
}

void MenuPanel::installTrayIcon()
{
    m_menu = std::make_unique<QMenu>();
    m_menu->addAction(QStringLiteral("Open"), this, &MenuPanel::show);
    m_menu->addAction(QStringLiteral("Connections"), this, &MenuPanel::openConnections);
    m_menu->addAction(QStringLiteral("Refresh"), &m_panelModel, &PanelModel::refresh);
    m_menu->addAction(QStringLiteral("Check for Updates…"), this, &MenuPanel::checkForUpdates);
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Quit"), this, &MenuPanel::quit);

    m_tray = std::make_unique<QSystemTrayIcon>();
    m_tray->setToolTip(QStringLiteral("Domila"));
    // The icon does not take ownership of the menu, which is why m_menu keeps it.
    m_tray->setContextMenu(m_menu.get());
    connect(m_tray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            toggle();
    });
    connect(&m_store, &DeviceStore::anyPoweredChanged, this, &MenuPanel::updateIcon);
    // The signal comes only on a change, so the first picture is set here, before the icon is
    // shown.
    updateIcon();
    m_tray->show();
}

void MenuPanel::updateIcon()
{
    if (m_tray)
        m_tray->setIcon(trayIcon(m_store.anyPowered()));
}

bool MenuPanel::isShown() const
{
    return m_window && m_window->isVisible();
}

bool MenuPanel::isBuilt() const
{
    return !m_window.isNull();
}

void MenuPanel::toggle()
{
    if (isShown()) {
        close();
        return;
    }
    // The timer is invalid until the first close by focus loss, and its elapsed time means nothing
    // before that.
    if (m_sinceFocusClose.isValid() && m_sinceFocusClose.elapsed() < clickAfterFocusLossMs)
        return;
    show();
}

void MenuPanel::show()
{
    if (!m_window)
        createPanel();
    // Creation can fail; the panel then stays shut and the next request tries again.
    if (!m_window)
        return;
    UsageLog::record("panel_open", {});
    // Taken once per opening, so a panel that resizes later does not follow the pointer.
    m_anchor = anchorGeometry();
    layoutAtAnchor();
    m_window->show();
    m_window->raise();
    takeKeyboard();
}

void MenuPanel::takeKeyboard()
{
    // No window manager hands the keyboard to a window it does not manage: it takes it, as a menu does.
    if (m_window->flags().testFlag(Qt::BypassWindowManagerHint))
        m_window->setKeyboardGrabEnabled(true);
    else
        m_window->requestActivate();
}

void MenuPanel::close()
{
    if (!isShown())
        return;
    // Hiding through QmlWindows also releases the scene graph's resources, which a plain hide()
    // would not ask for. The visibility change starts the countdown in IdleRelease.
    m_windows.hide(*m_window);
}

void MenuPanel::focusLost()
{
    // A focus loss reported for a panel already hidden must not restart the timer, or it would
    // swallow a later click.
    if (!m_tray || !isShown())
        return;
    m_sinceFocusClose.start();
    close();
}

void MenuPanel::openConnections()
{
    close();
    emit connectionsRequested();
}

void MenuPanel::checkForUpdates()
{
    showUpdateCheck();
}

void MenuPanel::quit()
{
    QCoreApplication::quit();
}

void MenuPanel::createPanel()
{
    m_window = m_windows.create(QStringLiteral("qrc:/Domila/App/qml/PanelWindow.qml"),
                                {{QStringLiteral("panel"), QVariant::fromValue(&m_panelModel)},
                                 {QStringLiteral("shell"), QVariant::fromValue(this)},
                                 {QStringLiteral("floating"), m_tray != nullptr},
                                 {QStringLiteral("unmanaged"), m_tray != nullptr && drawsThroughXWayland()}});
    if (!m_window)
        return;
    // Each new window needs its own watch and connections, since those of a deleted window went
    // with it.
    m_release.watch(m_window);
    // The panel grows and shrinks with its content; its top edge stays under the icon.
    connect(m_window, &QWindow::heightChanged, this, &MenuPanel::layoutAtAnchor);
    connect(m_window, &QWindow::widthChanged, this, &MenuPanel::layoutAtAnchor);
}

QRect MenuPanel::anchorGeometry() const
{
    // A tray may report no geometry for its icon, which leaves an empty rectangle and leads to the
    // fallbacks below.
    const QRect icon = m_tray ? m_tray->geometry() : QRect();
    if (icon.isValid() && !icon.isEmpty())
        return icon;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (drawsThroughXWayland() && screen)
        return screenCornerAnchor(freeArea(*screen));
    return {QCursor::pos(), QSize(1, 1)};
}

void MenuPanel::layoutAtAnchor()
{
    // screenAt() gives null for a point that lies on no screen; the primary screen then stands in.
    QScreen *screen = QGuiApplication::screenAt(m_anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!m_window || !screen)
        return;
    const QRect available = freeArea(*screen);
    // With a free area 1040 high, the ordinary window may grow to 1040 - 64 = 976.
    if (!m_tray) {
        // An ordinary window: the window manager places it; it only has to fit on the screen.
        m_window->setProperty("largestHeight", available.height() - ordinaryWindowFrame);
        return;
    }
    // The limit is set before the position because it may change the window's height; the position
    // is then worked out from the size that results.
    m_window->setProperty("largestHeight", largestPanelHeight(m_anchor, available));
    m_window->setPosition(panelPosition(m_anchor, m_window->size(), available));
}

} // namespace domila
