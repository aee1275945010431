import QtQuick
import QtQuick.Layouts
import Domila.App

// The first row of every device card: icon tile, name and status line, and the power switch when the device
// has one.
RowLayout {
    id: header

    required property QtObject model
    property bool hasSwitch: true

    spacing: 12
    Layout.fillWidth: true

    Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        radius: Theme.controlRadius
        color: header.model.power ? Theme.accent : Theme.quaternaryFill

        Symbol {
            anchors.centerIn: parent
            name: header.model.iconSymbol
            size: 18
            color: header.model.power ? Theme.onAccent : Theme.secondaryText
        }
    }

    ColumnLayout {
        spacing: 2
        Layout.fillWidth: true

        Text {
            objectName: "name"
            text: header.model.name
            textFormat: Text.PlainText
            Accessible.role: Accessible.Heading
            Accessible.name: text
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: Theme.primaryText
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        CaptionText {
            objectName: "statusLine"
            text: header.model.statusLine
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
    }

    PowerSwitch {
        objectName: "powerSwitch"
        visible: header.hasSwitch
        power: header.model.power
        Accessible.description: header.model.name
        onPowerRequested: on => header.model.setPower(on)
    }
}
