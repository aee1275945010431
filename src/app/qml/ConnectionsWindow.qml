import QtQml
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Window
import Domila.App

// The connections window: each connection with its status, the catalogue of kinds to add, and the
// connect sheet over them while one is being set up.
ApplicationWindow {
    id: window

    required property ConnectionsView view

    title: "Connections"
    width: 480
    height: 720
    minimumWidth: 480
    maximumWidth: 480
    minimumHeight: 360
    color: Theme.panel
    // A sheet left open is given up with the window.
    onClosing: view.dismissSheet()

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight + 2 * 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            x: 24
            y: 24
            width: window.width - 2 * 24
            spacing: 16

            ColumnLayout {
                spacing: 4
                Text {
                    text: "Connections"
                    textFormat: Text.PlainText
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                    color: Theme.text
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                ConnectText {
                    text: "Each connection brings in the devices from one brand or platform. Tokens stay on this computer."
                    secondary: true
                }
            }

            ConnectText {
                visible: window.view.rows.length === 0
                text: "No connections yet."
                color: Theme.muted
            }

            Repeater {
                model: window.view.rows
                delegate: ConnectionRow {
                    required property var modelData
                    connection: modelData
                    onReconnectRequested: window.view.reconnect(modelData.id)
                    onRemoveRequested: window.view.remove(modelData.id)
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.line
            }

            ConnectHeading {
                text: "Add"
            }

            Repeater {
                model: window.view.catalogue
                delegate: ConnectListEntry {
                    required property var modelData
                    symbol: modelData.symbol
                    title: modelData.name
                    detail: modelData.summary
                    detailSize: 12
                    trailingSymbol: "plus.circle"
                    Accessible.name: "Add " + modelData.name
                    onClicked: window.view.add(modelData.kind)
                }
            }
        }
    }

    // One sheet at a time; it goes as soon as the view lets go of it.
    Instantiator {
        model: window.view.sheet ? [window.view.sheet] : []
        delegate: ConnectSheetPopup {
            required property var modelData
            parent: window.contentItem
            sheet: modelData
            onCloseRequested: window.view.dismissSheet()
            Component.onCompleted: open()
        }
    }
}
