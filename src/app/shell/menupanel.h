#pragma once

#include "app/shell/idlerelease.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <chrono>
#include <memory>

class QMenu;
class QSystemTrayIcon;
class QWindow;

namespace domila {

class DeviceStore;
class PanelModel;
class QmlWindows;

// The program's presence on the desktop: the tray icon with its menu, and the floating panel that drops
// down under it. Without a tray the panel is an ordinary window that `domila --toggle-panel` opens and closes.
// The panel's window and scene are built when it is first shown and let go a while after it closes.
class MenuPanel : public QObject {
    Q_OBJECT
public:
    MenuPanel(DeviceStore &store, PanelModel &panel, QmlWindows &windows,
              std::chrono::milliseconds releaseAfter = IdleRelease::defaultDelay, QObject *parent = nullptr);
    ~MenuPanel() override;

    // Puts the icon into the tray, or says once that there is none and opens the panel as a window.
    void install();

    Q_INVOKABLE void toggle();
    Q_INVOKABLE void show();
    Q_INVOKABLE void close();
    // The window lost focus: close it, unless it is an ordinary window.
    Q_INVOKABLE void focusLost();
    Q_INVOKABLE void openConnections();
    Q_INVOKABLE void checkForUpdates();
    Q_INVOKABLE void quit();

    [[nodiscard]] bool isShown() const;
    // Whether the panel's window exists, shown or waiting to be let go.
    [[nodiscard]] bool isBuilt() const;

signals:
    void connectionsRequested();

private:
    void installTrayIcon();
    void createPanel();
    void layoutAtAnchor();
    void takeKeyboard();
    void updateIcon();
    [[nodiscard]] QRect anchorGeometry() const;

    DeviceStore &m_store;
    PanelModel &m_panelModel;
    QmlWindows &m_windows;
    std::unique_ptr<QSystemTrayIcon> m_tray;
    std::unique_ptr<QMenu> m_menu;
    QPointer<QWindow> m_window;
    IdleRelease m_release;
    QRect m_anchor;
    // A click on the icon first takes the focus from the panel; that click must not reopen it.
    QElapsedTimer m_sinceFocusClose;
};

} // namespace domila
