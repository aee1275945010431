import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Domila.App
import Domila.Ui

// The panel's content: the device box with its health header, one card per device, the failure lines
// and the last command error, then the command bar. Everything it shows comes from the panel model.
Item {
    id: root

    required property PanelModel panel
    // Set by the window: taller content scrolls inside the device box.
    property real maximumHeight: Infinity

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
            color: Theme.primaryText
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
            implicitHeight: Math.min(deviceScroll.contentHeight,
                                     Math.max(160, root.maximumHeight - 2 * 8 - column.spacing - commandBar.implicitHeight))
            radius: 16
            color: Theme.panelGlass
            border.width: 1
            border.color: Theme.hairline
            layer.enabled: true
            layer.effect: GlassShadow {}

            Flickable {
                id: deviceScroll
                anchors.fill: parent
                contentHeight: deviceColumn.implicitHeight + 2 * 16
                clip: true
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: deviceScroll.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

                ColumnLayout {
                    id: deviceColumn
                    x: 16
                    y: 16
                    width: deviceBox.width - 2 * 16
                    spacing: 14

                    RowLayout {
                        Layout.fillWidth: true
                        Text {
                            text: "Devices"
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                            font.pixelSize: 17
                            font.weight: Font.DemiBold
                            color: Theme.primaryText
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
                            CaptionText {
                                text: root.panel.statusText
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

                    CaptionText {
                        visible: root.panel.showEmptyState
                        text: "No devices. Add a connection."
                    }

                    Repeater {
                        model: root.panel.failureLines
                        delegate: CaptionText {
                            required property string modelData
                            Layout.fillWidth: true
                            text: modelData
                            wrapMode: Text.Wrap
                            color: Theme.badText
                        }
                    }

                    CaptionText {
                        visible: root.panel.errorText !== ""
                        Layout.fillWidth: true
                        text: root.panel.errorText
                        wrapMode: Text.Wrap
                        color: Theme.badText
                    }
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
            border.color: Theme.hairline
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
                    contentItem: Symbol { name: "ellipsis.circle"; size: 15; color: Theme.primaryText }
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
