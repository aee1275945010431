import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Domila.App
import Domila.Ui

// A choice in a list of the connection screens: a plain button on a card with a symbol, a title above a
// detail line, and a trailing action label or symbol.
Button {
    id: entry

    property string symbol
    property string title
    property string detail
    property int detailSize: 11
    property string trailingText
    property string trailingSymbol

    Layout.fillWidth: true
    padding: 10
    opacity: enabled ? (down ? Theme.pressedOpacity : 1) : 0.5
    Accessible.name: title
    Accessible.description: detail
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: RowLayout {
        spacing: 10
        Symbol {
            name: entry.symbol
            size: 20
            color: Theme.primaryText
            Layout.preferredWidth: 28
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: entry.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Theme.primaryText
            }
            Text {
                Layout.fillWidth: true
                visible: text !== ""
                text: entry.detail
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: entry.detailSize
                color: Theme.secondaryText
            }
        }
        Text {
            visible: entry.trailingText !== ""
            text: entry.trailingText
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Theme.accentText
        }
        Symbol {
            visible: entry.trailingSymbol !== ""
            name: entry.trailingSymbol
            size: 18
            color: Theme.accentText
        }
    }

    background: FocusableFill {
        control: entry
        color: Theme.innerFill
    }
}
