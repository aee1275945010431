import QtQuick
import Domila.Ui
import Domila.Widgets

// A device's name: one line, semibold, cut short when it does not fit.
Text {
    textFormat: Text.PlainText
    font.pixelSize: 13
    font.weight: Font.DemiBold
    color: Theme.primaryText
    elide: Text.ElideRight
    maximumLineCount: 1
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
