import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Domila.App
import Domila.Ui

// A titled group that opens and closes; its content shows only while it is open.
ColumnLayout {
    id: disclosure

    property string title
    property bool expanded: false
    default property alias content: body.data
    signal toggled(bool expanded)

    Layout.fillWidth: true
    spacing: 10

    Button {
        id: header
        flat: true
        padding: 2
        text: disclosure.title
        Accessible.role: Accessible.CheckBox
        Accessible.name: text
        Accessible.checkable: true
        Accessible.checked: disclosure.expanded
        Accessible.onPressAction: clicked()
        Accessible.onToggleAction: clicked()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: disclosure.toggled(!disclosure.expanded)
        contentItem: RowLayout {
            spacing: 6
            Symbol {
                name: "chevron.down"
                rotation: disclosure.expanded ? 0 : -90
                size: 12
                color: Theme.primaryText
            }
            Text {
                text: header.text
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Theme.primaryText
            }
        }
        background: FocusableFill {
            control: header
            radius: 6
            color: "transparent"
        }
    }
    ColumnLayout {
        id: body
        visible: disclosure.expanded
        Layout.fillWidth: true
        Layout.leftMargin: 18
        spacing: 10
    }
}
