import QtQuick
import Domila.App

// Small secondary text: captions, section titles, status lines.
Text {
    font.pixelSize: 12
    color: Theme.secondaryText
}
