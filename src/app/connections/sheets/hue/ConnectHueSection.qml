import QtQuick
import QtQuick.Layouts
import Domila.App

// Philips Hue: press the bridge's link button, then choose a found bridge or type its address.
ColumnLayout {
    id: section

    required property HueSheet sheet

    spacing: 16

    ConnectText {
        text: "Domila talks to the Hue bridge directly on your network. No Hue account needed."
    }
    ConnectStep {
        number: 1
        text: "Press the round link button on top of the Hue bridge."
    }
    ConnectStep {
        number: 2
        text: "Within 30 seconds, choose the bridge below."
    }
    Repeater {
        model: section.sheet.bridges
        delegate: ConnectListEntry {
            required property var modelData
            symbol: "lightbulb.2"
            title: modelData.host
            trailingText: "Connect"
            Accessible.name: "Connect to " + modelData.host
            onClicked: section.sheet.pairHue(modelData.host)
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        ConnectField {
            label: "Bridge IP address, e.g. 192.168.0.20"
            initialText: section.sheet.manualURL
            onTextEdited: section.sheet.manualURL = text
            onAccepted: section.sheet.connectTypedHue()
        }
        ConnectButton {
            text: "Connect"
            prominent: true
            onClicked: section.sheet.connectTypedHue()
        }
    }
    ConnectText {
        text: "The bridge address is in the Hue app: Settings › Bridges › ⓘ."
        note: true
    }
}
