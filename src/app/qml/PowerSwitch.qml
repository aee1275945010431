import QtQuick
import QtQuick.Controls.Basic
import Domila.App
import Domila.Ui

// A switch that only shows the device's power: flipping it asks for the new position and snaps back to what
// the device record says until the record changes.
Switch {
    id: toggle

    property bool power: false

    signal powerRequested(bool on)

    checked: power
    text: qsTr("On")
    Accessible.name: text
    Accessible.onPressAction: toggleByRequest()
    Accessible.onToggleAction: toggleByRequest()
    onToggled: {
        const wanted = checked
        checked = Qt.binding(() => toggle.power)
        powerRequested(wanted)
    }

    function toggleByRequest() {
        toggle.toggle()
        toggle.toggled()
    }

    implicitWidth: leftPadding + indicator.implicitWidth + rightPadding
    implicitHeight: topPadding + indicator.implicitHeight + bottomPadding
    contentItem: Item {}

    indicator: Rectangle {
        implicitWidth: 40
        implicitHeight: 24
        x: toggle.leftPadding
        y: (toggle.height - height) / 2
        radius: height / 2
        color: toggle.checked ? Theme.accent : Theme.quaternaryFill
        border.width: toggle.visualFocus ? 2 : 0
        border.color: Theme.accentText

        Rectangle {
            width: 20
            height: 20
            radius: 10
            y: 2
            x: toggle.checked ? parent.width - width - 2 : 2
            color: "white"
        }
    }
}
