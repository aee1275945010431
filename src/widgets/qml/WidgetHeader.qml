import QtQuick
import QtQuick.Layouts
import Domila.Widgets

// The top row of a large widget: name over status line, and the power button.
RowLayout {
    id: header

    required property WidgetViewModel model

    ColumnLayout {
        spacing: 2
        Layout.fillWidth: true

        NameText {
            text: header.model.name
            font.pixelSize: 14
            Layout.fillWidth: true
        }
        MutedText {
            text: header.model.statusLine
            Layout.fillWidth: true
        }
    }
    PowerButton {
        isOn: header.model.power
        onClicked: header.model.togglePower()
        Layout.fillWidth: false
        Layout.preferredWidth: 110
    }
}
