import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Domila.App

// The panel's content: the device box with its health header, one card per device, the failure lines
// and the last command error, then the command bar. Everything it shows comes from the panel model.
Item {
    id: root

    required property PanelModel panel

    signal connectionsRequested()
    signal updateCheckRequested()
    signal quitRequested()

    implicitWidth: 360 + 2 * 8
    implicitHeight: column.implicitHeight + 2 * 8

    component GlassShadow: DropShadow {
        color: Qt.rgba(0, 0, 0, 0.18)
        radius: 16
        samples: 33
        verticalOffset: 6
        transparentBorder: true
    }

    component CommandButton: Button {
        flat: true
        font.pixelSize: 13
        padding: 2
        Accessible.name: text
        Accessible.onPressAction: clicked()
        contentItem: Text {
            text: parent.text
            font: parent.font
            color: Theme.text
            opacity: parent.down ? 0.7 : 1
        }
        background: Item {}
    }

    ColumnLayout {
        id: column
        x: 8
        y: 8
        width: 360
        spacing: 12

        Rectangle {
            id: deviceBox
            Layout.fillWidth: true
            implicitHeight: deviceColumn.implicitHeight + 2 * 16
            radius: 16
            color: Theme.panelGlass
            border.width: 1
            border.color: Qt.rgba(Theme.text.r, Theme.text.g, Theme.text.b, 0.2)
            layer.enabled: true
            layer.effect: GlassShadow {}

            ColumnLayout {
                id: deviceColumn
                x: 16
                y: 16
                width: parent.width - 2 * 16
                spacing: 14

                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        text: "Devices"
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                        color: Theme.text
                    }
                    Item { Layout.fillWidth: true }
                    RowLayout {
                        spacing: 6
                        Rectangle {
                            implicitWidth: 8
                            implicitHeight: 8
                            radius: 4
                            color: root.panel.healthy ? Theme.ok : Theme.bad
                        }
                        Text {
                            text: root.panel.statusText
                            font.pixelSize: 12
                            color: Theme.secondaryText
                        }
                    }
                }

                Repeater {
                    model: root.panel.cards
                    delegate: Loader {
                        required property var modelData
                        Layout.fillWidth: true
                        sourceComponent: {
                            switch (modelData.kind) {
                            case "airConditioner": return airConditionerCard
                            case "television": return televisionCard
                            case "light": return lightCard
                            default: return cameraCard
                            }
                        }
                        Component { id: airConditionerCard; AirConditionerCard { model: modelData } }
                        Component { id: televisionCard; TelevisionCard { model: modelData } }
                        Component { id: lightCard; LightCard { model: modelData } }
                        Component { id: cameraCard; CameraCard { model: modelData } }
                    }
                }

                Text {
                    visible: root.panel.showEmptyState
                    text: "No devices. Add a connection."
                    font.pixelSize: 12
                    color: Theme.secondaryText
                }

                Repeater {
                    model: root.panel.failureLines
                    delegate: Text {
                        required property string modelData
                        Layout.fillWidth: true
                        text: modelData
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: Theme.badText
                    }
                }

                Text {
                    visible: root.panel.errorText !== ""
                    Layout.fillWidth: true
                    text: root.panel.errorText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    color: Theme.badText
                }
            }
        }

        Rectangle {
            id: commandBar
            Layout.fillWidth: true
            implicitHeight: commandRow.implicitHeight + 2 * 12
            radius: height / 2
            color: Theme.panelGlass
            border.width: 1
            border.color: Qt.rgba(Theme.text.r, Theme.text.g, Theme.text.b, 0.2)
            layer.enabled: true
            layer.effect: GlassShadow {}

            RowLayout {
                id: commandRow
                x: 16
                y: 12
                width: parent.width - 2 * 16
                spacing: 14

                CommandButton {
                    text: "Connections"
                    onClicked: root.connectionsRequested()
                }
                CommandButton {
                    text: "Refresh"
                    onClicked: root.panel.refresh()
                }
                Item { Layout.fillWidth: true }
                Button {
                    id: moreButton
                    flat: true
                    padding: 2
                    Accessible.name: "More"
                    Accessible.onPressAction: clicked()
                    contentItem: Symbol { name: "ellipsis.circle"; size: 15; color: Theme.text }
                    background: Item {}
                    onClicked: moreMenu.popup(moreButton, 0, moreButton.height)
                    Menu {
                        id: moreMenu
                        MenuItem {
                            text: "Check for Updates…"
                            onTriggered: root.updateCheckRequested()
                        }
                    }
                }
                CommandButton {
                    text: "Quit"
                    onClicked: root.quitRequested()
                }
            }
        }
    }
}
