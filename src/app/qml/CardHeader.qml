import QtQuick
import QtQuick.Layouts
import Domila.App
import Domila.Ui

// The first row of every device card: icon tile, name and status line, and the power switch when the device
// has one.
RowLayout {
    id: header

    required property QtObject model
    property bool hasSwitch: true
    // What a card shows at the trailing end instead of, or before, the switch.
    property Component accessory

    spacing: 12
    Layout.fillWidth: true

    Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        radius: Theme.controlRadius
        objectName: "iconTile"
        color: header.model.iconLit ? Theme.accent : Theme.quaternaryFill

        Symbol {
            anchors.centerIn: parent
            name: header.model.iconSymbol
            size: 18
            color: header.model.iconLit ? Theme.onAccent : Theme.secondaryText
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

    Loader {
        sourceComponent: header.accessory
        active: header.accessory !== null
    }

    PowerSwitch {
        objectName: "powerSwitch"
        visible: header.hasSwitch
        power: header.model.power
        Accessible.description: header.model.name
        onPowerRequested: on => header.model.setPower(on)
    }
}
