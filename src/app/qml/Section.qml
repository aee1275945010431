import QtQuick
import QtQuick.Layouts
import Domila.App
import Domila.Ui

// A titled row of chips: the title and an optional trailing text above, the chips sharing the row's width.
// Shown with its title even when it has no chips.
ColumnLayout {
    id: section

    property string title
    property string trailingText
    default property alias chips: chipRow.data

    spacing: 8
    Layout.fillWidth: true

    RowLayout {
        Layout.fillWidth: true

        CaptionText {
            text: section.title
            Layout.fillWidth: true
        }
        CaptionText {
            visible: text !== ""
            text: section.trailingText
        }
    }

    RowLayout {
        id: chipRow
        objectName: "chips"
        spacing: 6
        Layout.fillWidth: true
    }
}
