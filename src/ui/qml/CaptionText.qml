import QtQuick
import Domila.Ui

// Small secondary text: captions, section titles, status lines.
Text {
    // Names and messages come from the services: never read as markup.
    textFormat: Text.PlainText
    font.pixelSize: 12
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    color: Theme.secondaryText
}
