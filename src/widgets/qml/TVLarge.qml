import QtQuick
import QtQuick.Layouts
import Domila.Ui
import Domila.Widgets

// Large television: name, status and power; the volume and the channel steps; the volume buttons; the
// inputs. Channels and inputs wait while the set is off.
ColumnLayout {
    id: layout

    required property TVWidgetModel model

    spacing: 12

    WidgetHeader {
        model: layout.model
        Layout.fillWidth: true
    }
    RowLayout {
        spacing: 16
        Layout.fillWidth: true

        VolumeReadout {
            model: layout.model
            size: 52
        }
        Item { Layout.fillWidth: true }
        ColumnLayout {
            objectName: "channels"
            visible: layout.model.showChannels
            opacity: layout.model.partOpacity
            enabled: layout.model.power

            MutedText { text: qsTr("Channel") }
            RowLayout {
                spacing: 8

                RoundIconStyle {
                    objectName: "previousChannel"
                    symbol: "chevron.down"
                    text: qsTr("Previous channel")
                    minimumHeight: 36
                    Layout.preferredWidth: 52
                    Layout.fillWidth: false
                    onClicked: layout.model.previousChannel()
                }
                RoundIconStyle {
                    objectName: "nextChannel"
                    symbol: "chevron.up"
                    text: qsTr("Next channel")
                    minimumHeight: 36
                    Layout.preferredWidth: 52
                    Layout.fillWidth: false
                    onClicked: layout.model.nextChannel()
                }
            }
        }
    }
    VolumeButtons {
        model: layout.model
        Layout.fillWidth: true
    }
    ColumnLayout {
        objectName: "inputs"
        spacing: 4
        opacity: layout.model.partOpacity
        enabled: layout.model.power
        Layout.fillWidth: true

        MutedText { text: qsTr("Input") }
        ChipRow {
            chips: layout.model.inputChips
            onChosen: index => layout.model.chooseInput(index)
            Layout.fillWidth: true
        }
    }
}
