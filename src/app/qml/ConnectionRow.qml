import QtQuick
import QtQuick.Layouts
import Domila.App
import Domila.Ui

// One connection in the list: its symbol, name and status, and what can be done with it.
Rectangle {
    id: row

    required property var connection
    signal reconnectRequested()
    signal removeRequested()

    Layout.fillWidth: true
    implicitHeight: line.implicitHeight + 2 * 12
    radius: Theme.controlRadius
    color: Theme.innerFill

    RowLayout {
        id: line
        x: 12
        y: 12
        width: parent.width - 2 * 12
        spacing: 12

        Rectangle {
            implicitWidth: 36
            implicitHeight: 36
            radius: 8
            color: Theme.quaternaryFill
            Symbol {
                anchors.centerIn: parent
                name: row.connection.symbol
                size: 18
                color: Theme.primaryText
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: row.connection.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Theme.primaryText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            ConnectText {
                text: row.connection.status
                secondary: true
                color: row.connection.failed ? Theme.badText : Theme.secondaryText
            }
        }
        ConnectButton {
            visible: row.connection.reconnectable
            text: "Reconnect"
            Accessible.name: "Reconnect " + row.connection.name
            onClicked: row.reconnectRequested()
        }
        ConnectButton {
            text: "Remove"
            destructive: true
            Accessible.name: "Remove " + row.connection.name
            onClicked: row.removeRequested()
        }
    }
}
