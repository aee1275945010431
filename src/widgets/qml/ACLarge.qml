import QtQuick
import QtQuick.Layouts
import Domila.Ui
import Domila.Widgets

// Large air conditioner: name, status and power; the dial beside the room temperature and the temperature
// buttons; the modes and fan speeds, which wait while the unit is off.
ColumnLayout {
    id: layout

    required property ACWidgetModel model

    spacing: 12

    WidgetHeader {
        model: layout.model
        Layout.fillWidth: true
    }
    RowLayout {
        spacing: 16
        Layout.fillWidth: true

        TemperatureDial {
            model: layout.model
            Layout.preferredWidth: 120
            Layout.preferredHeight: 120
        }
        ColumnLayout {
            spacing: 8
            Layout.fillWidth: true

            CaptionText {
                visible: layout.model.hasRoom
                text: qsTr("Room")
                color: Theme.secondaryText
            }
            CaptionText {
                objectName: "room"
                visible: layout.model.hasRoom
                text: layout.model.roomText
                color: Theme.primaryText
            }
            TemperatureButtons {
                model: layout.model
                Layout.fillWidth: true
            }
        }
    }
    ColumnLayout {
        objectName: "choices"
        spacing: 6
        opacity: layout.model.partOpacity
        enabled: layout.model.power
        Layout.fillWidth: true

        ChipRow {
            objectName: "modes"
            chips: layout.model.modeChips
            onChosen: index => layout.model.chooseMode(index)
            Layout.fillWidth: true
        }
        ChipRow {
            objectName: "fanSpeeds"
            chips: layout.model.fanChips
            onChosen: index => layout.model.chooseFanSpeed(index)
            Layout.fillWidth: true
        }
    }
}
