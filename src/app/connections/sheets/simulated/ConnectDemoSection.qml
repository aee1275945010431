import QtQuick
import QtQuick.Layouts
import Domila.App

// The demo: nothing to enter, one button.
ColumnLayout {
    required property DemoSheet sheet

    spacing: 16

    ConnectText {
        text: "A pretend air conditioner and TV for trying widgets and controls."
    }
    ConnectButton {
        text: "Add demo devices"
        prominent: true
        onClicked: sheet.addDemo()
    }
}
