import QtQuick
import Domila.Ui

// One of the bundled monochrome symbols, drawn in any colour.
SymbolDrawing {
    id: symbol

    property real size: 15

    color: Theme.primaryText
    implicitWidth: size
    implicitHeight: size
    // Aligned to a baseline, a symbol stands on it like a letter.
    baselineOffset: height
}
