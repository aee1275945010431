import QtQuick
import QtQuick.Templates as T
import Domila.Ui

// The rounded fill behind chips and icon buttons, ringed in the accent colour while it has keyboard focus.
Rectangle {
    required property T.Control control

    radius: Theme.controlRadius
    border.width: control.visualFocus ? 2 : 0
    border.color: Theme.accent
}
