import QtQuick
import QtQuick.Window
import Domila.App
import Domila.Ui

// The window that carries the panel: frameless and translucent under the tray icon, or an ordinary
// window on a desktop without a tray. The transparent margin holds the panel's shadow.
Window {
    id: window

    required property PanelModel panel
    required property MenuPanel shell
    required property bool floating
    // Out of the window manager's hands: a compositor that centres every floating window it manages
    // would take the panel away from its icon. An ordinary window type, not a tool window, so that the
    // compositor still gives it the keyboard.
    required property bool unmanaged

    readonly property int shadowMargin: floating ? 28 : 0
    // The tallest window the screen has room for, set by the shell.
    property int largestHeight: 100000

    title: "Domila"
    flags: !floating ? Qt.Window
         : unmanaged ? (Qt.Window | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.BypassWindowManagerHint)
         : (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
    color: floating ? "transparent" : Theme.background
    width: view.implicitWidth + 2 * shadowMargin
    height: view.implicitHeight + shadowMargin

    onActiveChanged: if (!active) shell.focusLost()

    Shortcut {
        sequence: "Escape"
        context: Qt.WindowShortcut
        onActivated: window.shell.close()
    }

    PanelView {
        id: view
        x: window.shadowMargin
        panel: window.panel
        maximumHeight: window.largestHeight - window.shadowMargin
        onConnectionsRequested: window.shell.openConnections()
        onUpdateCheckRequested: window.shell.checkForUpdates()
        onQuitRequested: window.shell.quit()
    }
}
