import QtQuick
import QtQuick.Layouts
import Domila.App

// The controls below a card's header, inactive and faded together while the device is off.
ColumnLayout {
    required property QtObject model

    enabled: model.controlsEnabled
    opacity: model.controlsOpacity
    spacing: 16
    Layout.fillWidth: true
}
