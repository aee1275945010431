import QtQuick
import QtQuick.Layouts
import Domila.Ui
import Domila.Widgets

// Medium air conditioner: name, status and set point beside the power button and the temperature buttons.
RowLayout {
    id: layout

    required property ACWidgetModel model

    spacing: 12

    ColumnLayout {
        spacing: 2
        Layout.fillWidth: true
        Layout.fillHeight: true

        NameText {
            text: layout.model.name
            Layout.fillWidth: true
        }
        MutedText {
            text: layout.model.statusLine
            Layout.fillWidth: true
        }
        Item { Layout.fillHeight: true }
        ReadoutText {
            objectName: "target"
            text: layout.model.targetText
            font.pixelSize: 48
            opacity: layout.model.partOpacity
            horizontalAlignment: Text.AlignLeft
        }
    }
    ColumnLayout {
        spacing: 8
        Layout.preferredWidth: 140
        Layout.maximumWidth: 140

        PowerButton {
            isOn: layout.model.power
            onClicked: layout.model.togglePower()
        }
        TemperatureButtons {
            model: layout.model
            Layout.fillWidth: true
        }
    }
}
