import QtQuick
import Domila.Ui
import Domila.Widgets

// Switches the device to the opposite of the power state the widget shows.
ChipStyle {
    property bool isOn: false

    objectName: "power"
    text: isOn ? qsTr("On") : qsTr("Off")
    symbol: "power"
    selected: isOn
    minimumHeight: 36
}
