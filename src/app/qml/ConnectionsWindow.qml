import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Domila.App

// Lists the connections and how their last listing went. Adding and removing connections is done with
// `domilactl connections` until the window offers it.
Window {
    id: window

    required property ConnectionsWindow overview

    title: "Connections"
    width: 480
    height: Math.max(240, content.implicitHeight + 2 * 24)
    minimumWidth: 480
    maximumWidth: 480
    color: Theme.panel

    ColumnLayout {
        id: content
        x: 24
        y: 24
        width: parent.width - 2 * 24
        spacing: 16

        ColumnLayout {
            spacing: 4
            Text {
                text: "Connections"
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: Theme.text
            }
            Text {
                Layout.fillWidth: true
                text: "Each connection brings in the devices from one brand or platform. Tokens stay on this computer."
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: Theme.muted
            }
        }

        Text {
            visible: window.overview.rows.length === 0
            text: "No connections yet."
            color: Theme.muted
        }

        Repeater {
            model: window.overview.rows
            delegate: Rectangle {
                required property var modelData
                Layout.fillWidth: true
                implicitHeight: row.implicitHeight + 2 * 12
                radius: 12
                color: Theme.card
                ColumnLayout {
                    id: row
                    x: 12
                    y: 12
                    width: parent.width - 2 * 12
                    spacing: 2
                    Text {
                        text: modelData.name
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: Theme.text
                    }
                    Text {
                        Layout.fillWidth: true
                        text: modelData.status
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: modelData.failed ? Theme.bad : Theme.muted
                    }
                }
            }
        }

        Text {
            Layout.fillWidth: true
            text: "To add, sign in to or remove a connection, use “domilactl connections” in a terminal."
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: Theme.muted
        }
    }
}
