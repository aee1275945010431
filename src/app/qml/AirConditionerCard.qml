import QtQuick
import QtQuick.Layouts
import Domila.App
import Domila.Ui

// An air conditioner: set point with its two buttons, room temperature, modes, fan speeds, swing and jet.
DeviceCard {
    id: card

    ControlsGroup {
        model: card.model

        RowLayout {
            Layout.fillWidth: true

            RoundIconStyle {
                objectName: "decreaseTemperature"
                symbol: "minus"
                text: qsTr("Decrease temperature")
                minimumHeight: 48
                Layout.fillWidth: false
                Layout.preferredWidth: 48
                onClicked: card.model.decreaseTemperature()
            }
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true

                ReadoutText {
                    objectName: "target"
                    text: card.model.targetText
                    font.pixelSize: 60
                    horizontalAlignment: Text.AlignHCenter
                    // A filling child lets the column, and so the readout, take the row's free width.
                    Layout.fillWidth: true
                }
                CaptionText {
                    objectName: "room"
                    visible: text !== ""
                    text: card.model.roomText
                    Layout.alignment: Qt.AlignHCenter
                }
            }
            RoundIconStyle {
                objectName: "increaseTemperature"
                symbol: "plus"
                text: qsTr("Increase temperature")
                minimumHeight: 48
                Layout.fillWidth: false
                Layout.preferredWidth: 48
                onClicked: card.model.increaseTemperature()
            }
        }

        Section {
            objectName: "modes"
            title: qsTr("Mode")

            Repeater {
                model: card.model.modeChips

                ChipStyle {
                    required property var modelData
                    required property int index

                    text: modelData.label
                    symbol: modelData.symbol
                    selected: modelData.selected
                    stacked: true
                    labelSize: 11
                    minimumHeight: 56
                    onClicked: card.model.chooseMode(index)
                }
            }
        }

        Section {
            objectName: "fanSpeeds"
            title: qsTr("Fan")
            trailingText: card.model.fanTrailingText

            Repeater {
                model: card.model.fanChips

                ChipStyle {
                    required property var modelData
                    required property int index

                    text: modelData.label
                    selected: modelData.selected
                    onClicked: card.model.chooseFanSpeed(index)
                }
            }
        }

        RowLayout {
            spacing: 6
            Layout.fillWidth: true

            ChipStyle {
                objectName: "swing"
                visible: card.model.showSwing
                text: qsTr("Swing")
                symbol: "arrow.up.and.down"
                selected: card.model.swingSelected
                onClicked: card.model.toggleSwing()
            }
            ChipStyle {
                objectName: "jet"
                visible: card.model.showJet
                text: qsTr("Jet")
                symbol: "bolt"
                selected: card.model.jetSelected
                onClicked: card.model.toggleJet()
            }
        }
    }
}
