import QtQuick
import Domila.Ui
import Domila.Widgets

// A symbol on a small rounded square: dark on the accent while the device is on, muted otherwise.
Rectangle {
    property string symbol
    property bool lit: false

    implicitWidth: 32
    implicitHeight: 32
    radius: 10
    color: lit ? Theme.accent : Theme.quaternaryFill

    Symbol {
        anchors.centerIn: parent
        name: parent.symbol
        size: 14
        color: parent.lit ? Theme.onAccent : Theme.secondaryText
    }
}
