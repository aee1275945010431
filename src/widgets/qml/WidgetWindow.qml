import QtQuick
import QtQuick.Window
import Domila.Ui
import Domila.Widgets

// One widget on the desktop: a small frameless window below other windows and out of the task bar,
// moved by dragging its background, with the host's menu on a right-click.
Window {
    id: window

    required property WidgetFrame frame
    property point pressedAt

    flags: Qt.FramelessWindowHint | Qt.Tool | Qt.WindowStaysOnBottomHint
    width: frame.size.width
    height: frame.size.height
    color: Theme.background
    title: frame.model.name !== "" ? frame.model.name : frame.model.message

    // Once shown, the window moves only when the user drags it or the window manager places it;
    // either way the new place is kept once it rests.
    onXChanged: if (visible) rest.restart()
    onYChanged: if (visible) rest.restart()

    Timer {
        id: rest
        interval: 400
        onTriggered: window.frame.remember(window.x, window.y)
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: mouse => {
            if (mouse.button === Qt.RightButton) {
                window.frame.requestMenu()
                return
            }
            window.pressedAt = Qt.point(mouse.x, mouse.y)
            // Without a window manager that moves windows, the drag moves it here.
            if (window.startSystemMove())
                mouse.accepted = false
        }
        onPositionChanged: mouse => {
            window.x += mouse.x - window.pressedAt.x
            window.y += mouse.y - window.pressedAt.y
        }
    }

    Loader {
        anchors.fill: parent
        anchors.margins: 16
        sourceComponent: window.frame.kind === "AirConditioner" ? airConditioner : television
    }

    Component {
        id: airConditioner
        ACWidgetView { model: window.frame.model }
    }
    Component {
        id: television
        TVWidgetView { model: window.frame.model }
    }
}
