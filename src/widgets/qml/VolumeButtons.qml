import QtQuick
import QtQuick.Layouts
import Domila.Ui
import Domila.Widgets

// Volume down, mute and volume up; dimmed and idle while the set is off.
RowLayout {
    id: buttons

    required property TVWidgetModel model

    spacing: 8
    opacity: model.partOpacity
    enabled: model.power

    RoundIconStyle {
        objectName: "decreaseVolume"
        symbol: "speaker.minus"
        text: qsTr("Decrease volume")
        minimumHeight: 36
        onClicked: buttons.model.decreaseVolume()
    }
    ChipStyle {
        objectName: "mute"
        symbol: buttons.model.muteSymbol
        text: ""
        selected: buttons.model.muted
        minimumHeight: 36
        Accessible.name: buttons.model.muteLabel
        onClicked: buttons.model.toggleMute()
    }
    RoundIconStyle {
        objectName: "increaseVolume"
        symbol: "speaker.plus"
        text: qsTr("Increase volume")
        minimumHeight: 36
        onClicked: buttons.model.increaseVolume()
    }
}
