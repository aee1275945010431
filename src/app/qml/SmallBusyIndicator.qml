import QtQuick
import QtQuick.Controls.Basic
import Domila.App
import Domila.Ui

// A small spinner that shows on the dark panel: the style's own draws in the palette's dark colour.
BusyIndicator {
    implicitWidth: 18
    implicitHeight: 18
    padding: 0
    palette.dark: Theme.secondaryText
}
