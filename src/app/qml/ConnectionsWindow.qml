import QtQml
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Window
import Domila.App
import Domila.Ui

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
    color: Theme.background
    // A sheet left open is given up with the window.
    onClosing: view.dismissSheet()

    // Keyboard focus moving past the edge scrolls the list along.
    onActiveFocusItemChanged: list.reveal(activeFocusItem)

    Flickable {
        id: list

        function reveal(item) {
            let inside = item
            while (inside && inside !== content)
                inside = inside.parent
            if (!inside)
                return
            const top = item.mapToItem(content, 0, 0).y + content.y
            if (top < contentY)
                contentY = Math.max(0, top - 8)
            else if (top + item.height > contentY + height)
                contentY = Math.min(contentHeight - height, top + item.height - height + 8)
        }

        objectName: "list"
        anchors.fill: parent
        contentHeight: content.implicitHeight + 2 * 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // Shown for as long as something is out of view, so the cut-off entry is not taken for the last one.
        ScrollBar.vertical: ScrollBar {
            objectName: "scrollBar"
            policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }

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
                    color: Theme.primaryText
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
                color: Theme.secondaryText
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
                color: Theme.hairline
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
