import QtQuick
import Domila.Ui
import Qt5Compat.GraphicalEffects

// One of the bundled monochrome symbols, drawn in any colour: the black drawing is recoloured as a whole.
Item {
    id: symbol

    property string name
    property real size: 15
    property color color: Theme.primaryText

    implicitWidth: size
    implicitHeight: size
    // Aligned to a baseline, a symbol stands on it like a letter.
    baselineOffset: height

    Image {
        id: drawing
        anchors.fill: parent
        source: symbol.name ? "qrc:/Domila/Ui/icons/" + symbol.name + ".svg" : ""
        sourceSize: Qt.size(symbol.size * Screen.devicePixelRatio, symbol.size * Screen.devicePixelRatio)
        fillMode: Image.PreserveAspectFit
        smooth: true
        visible: false
    }

    ColorOverlay {
        anchors.fill: drawing
        source: drawing
        color: symbol.color
    }
}
