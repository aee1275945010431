import QtQuick
import QtQuick.Layouts
import Domila.Ui
import Domila.Widgets

// Small television: its tile and the power chip, the volume, the name and the input.
ColumnLayout {
    id: layout

    required property TVWidgetModel model

    spacing: 2

    RowLayout {
        Layout.fillWidth: true

        TVIcon { on: layout.model.power }
        Item { Layout.fillWidth: true }
        ChipStyle {
            objectName: "powerChip"
            symbol: "power"
            text: ""
            selected: layout.model.power
            minimumHeight: 32
            Accessible.name: layout.model.powerChipLabel
            Layout.fillWidth: false
            Layout.preferredWidth: 44
            onClicked: layout.model.togglePower()
        }
    }
    VolumeReadout {
        model: layout.model
        size: 38
    }
    NameText {
        text: layout.model.name
        Layout.fillWidth: true
    }
    MutedText {
        objectName: "summary"
        text: layout.model.summary
        Layout.fillWidth: true
    }
}
