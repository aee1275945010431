import QtQuick
import Domila.Ui

// The large light figures of a card's readout, in even-width digits so they do not jump as they change.
Text {
    textFormat: Text.PlainText
    font.weight: Font.Light
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    font.family: "monospace"
    color: Theme.primaryText
    horizontalAlignment: Text.AlignHCenter
}
