import QtQuick
import QtQuick.Layouts
import Domila.App
import Domila.Ui

// A semibold heading inside the connection screens.
Text {
    Layout.fillWidth: true
    textFormat: Text.PlainText
    font.pixelSize: 13
    font.weight: Font.DemiBold
    color: Theme.primaryText
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
