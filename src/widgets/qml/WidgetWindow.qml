import QtQuick
import QtQuick.Window
import Domila.Ui
import Domila.Widgets

// One widget on the desktop: a small frameless window below other windows and out of the task bar,
// moved by dragging its background, with the host's menu on a right-click.
Window {
    id: window

    required property WidgetFrame frame
    // Set while the window manager moves the window; the new place is kept once it rests.
    property bool moving: false
    property point pressedAt

    flags: Qt.FramelessWindowHint | Qt.Tool | Qt.WindowStaysOnBottomHint
    width: frame.size.width
    height: frame.size.height
    color: Theme.background
    title: frame.model.name !== "" ? frame.model.name : frame.model.message

    onXChanged: if (moving) rest.restart()
    onYChanged: if (moving) rest.restart()

    Timer {
        id: rest
        interval: 400
        onTriggered: {
            window.moving = false
            window.frame.remember(window.x, window.y)
        }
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
            window.moving = true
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
