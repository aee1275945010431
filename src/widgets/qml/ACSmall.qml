import QtQuick
import QtQuick.Layouts
import Domila.Ui
import Domila.Widgets

// Small air conditioner: mode tile and room temperature, the set point, the name and mode with fan speed.
ColumnLayout {
    id: layout

    required property ACWidgetModel model

    spacing: 2

    RowLayout {
        Layout.fillWidth: true

        SymbolTile {
            objectName: "modeTile"
            symbol: layout.model.modeSymbol
            lit: layout.model.power
        }
        Item { Layout.fillWidth: true }
        MutedText {
            objectName: "room"
            visible: layout.model.hasRoom
            text: qsTr("Room %1").arg(layout.model.roomText)
        }
    }
    ReadoutText {
        objectName: "target"
        text: layout.model.targetText
        font.pixelSize: 44
        opacity: layout.model.partOpacity
        horizontalAlignment: Text.AlignLeft
    }
    NameText {
        text: layout.model.name
        Layout.fillWidth: true
    }
    MutedText {
        objectName: "summary"
        text: layout.model.summary
        Layout.fillWidth: true
    }
}
