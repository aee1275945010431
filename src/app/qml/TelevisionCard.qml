import QtQuick
import QtQuick.Layouts
import Domila.App
import Domila.Ui

// A television: volume with its two buttons, mute, channel steps where the set has channels, and inputs.
DeviceCard {
    id: card

    ControlsGroup {
        model: card.model

        RowLayout {
            spacing: 8
            Layout.fillWidth: true

            RoundIconStyle {
                objectName: "decreaseVolume"
                symbol: "speaker.minus"
                text: qsTr("Decrease volume")
                minimumHeight: 44
                onClicked: card.model.decreaseVolume()
            }
            ColumnLayout {
                spacing: 2
                Layout.minimumWidth: 90

                ReadoutText {
                    objectName: "volume"
                    text: card.model.volumeText
                    font.pixelSize: 40
                    Layout.alignment: Qt.AlignHCenter
                }
                CaptionText {
                    text: qsTr("Volume")
                    font.pixelSize: 11
                    Layout.alignment: Qt.AlignHCenter
                }
            }
            RoundIconStyle {
                objectName: "increaseVolume"
                symbol: "speaker.plus"
                text: qsTr("Increase volume")
                minimumHeight: 44
                onClicked: card.model.increaseVolume()
            }
        }

        RowLayout {
            spacing: 6
            Layout.fillWidth: true

            ChipStyle {
                objectName: "mute"
                text: qsTr("Mute")
                symbol: "speaker.slash"
                selected: card.model.muted
                onClicked: card.model.toggleMute()
            }
            ChipStyle {
                objectName: "channelDown"
                visible: card.model.showChannels
                text: qsTr("Channel down")
                symbol: "chevron.down"
                onClicked: card.model.channelDown()
            }
            ChipStyle {
                objectName: "channelUp"
                visible: card.model.showChannels
                text: qsTr("Channel up")
                symbol: "chevron.up"
                onClicked: card.model.channelUp()
            }
        }

        Section {
            objectName: "inputs"
            title: qsTr("Input")

            Repeater {
                model: card.model.inputChips

                ChipStyle {
                    required property var modelData
                    required property int index

                    text: modelData.label
                    selected: modelData.selected
                    onClicked: card.model.chooseInput(index)
                }
            }
        }
    }
}
