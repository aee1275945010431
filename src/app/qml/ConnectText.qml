import QtQuick
import QtQuick.Layouts
import Domila.App
import Domila.Ui

// A wrapped line of the connection screens: explanations at 13 points, secondary text at 12 and notes at
// 11 in the muted colour. Plain text, read out as it stands.
Text {
    property bool secondary: false
    property bool note: false

    Layout.fillWidth: true
    wrapMode: Text.Wrap
    textFormat: Text.PlainText
    font.pixelSize: note ? 11 : secondary ? 12 : 13
    color: note || secondary ? Theme.secondaryText : Theme.primaryText
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
