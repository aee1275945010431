import QtQuick
import Domila.Ui
import Domila.Widgets

// Secondary lines of a widget: status lines, captions, the room temperature.
CaptionText {
    font.pixelSize: 11
    color: Theme.secondaryText
    elide: Text.ElideRight
    maximumLineCount: 1
}
