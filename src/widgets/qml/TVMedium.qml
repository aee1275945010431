import QtQuick
import QtQuick.Layouts
import Domila.Ui
import Domila.Widgets

// Medium television: name, status and volume beside the power button and the volume buttons.
RowLayout {
    id: layout

    required property TVWidgetModel model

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
        VolumeReadout {
            model: layout.model
            size: 44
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
        VolumeButtons {
            model: layout.model
            Layout.fillWidth: true
        }
    }
}
