import QtQuick
import QtQuick.Layouts
import Domila.Ui
import Domila.Widgets

// One degree down and up; dimmed and idle while the unit is off.
RowLayout {
    required property ACWidgetModel model

    spacing: 8
    opacity: model.partOpacity
    enabled: model.power

    RoundIconStyle {
        objectName: "decreaseTemperature"
        symbol: "minus"
        text: qsTr("Decrease temperature")
        minimumHeight: 36
        onClicked: parent.model.decreaseTemperature()
    }
    RoundIconStyle {
        objectName: "increaseTemperature"
        symbol: "plus"
        text: qsTr("Increase temperature")
        minimumHeight: 36
        onClicked: parent.model.increaseTemperature()
    }
}
