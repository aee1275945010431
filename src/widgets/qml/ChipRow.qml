import QtQuick
import QtQuick.Layouts
import Domila.Ui
import Domila.Widgets

// A row of choices from a view model's chip list; chosen(index) on a press.
RowLayout {
    id: row

    property var chips: []

    signal chosen(int index)

    spacing: 6

    Repeater {
        model: row.chips

        ChipStyle {
            required property var modelData
            required property int index

            objectName: "chip"
            text: modelData.label
            selected: modelData.selected
            minimumHeight: 36
            onClicked: row.chosen(index)
        }
    }
}
