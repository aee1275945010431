import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Domila.Ui

// A selectable choice: accent fill when selected, faint fill otherwise. Chips side by side in a row share its
// width equally; the label may carry a symbol beside it, or above it when stacked. A label too long to sit
// beside its symbol goes under it, and one too long for the chip wraps: the chip grows taller, never wider.
Button {
    id: chip

    property bool selected: false
    property real minimumHeight: 44
    property string symbol
    property bool stacked: false
    property real labelSize: 12

    readonly property color foreground: selected ? Theme.onAccent : Theme.primaryText
    readonly property bool labelBelow: stacked || (symbol !== "" && symbolIcon.size + label.columnSpacing + labelMetrics.advanceWidth > availableWidth)

    implicitHeight: Math.max(minimumHeight, implicitContentHeight + topPadding + bottomPadding)
    Layout.fillWidth: true
    Layout.preferredWidth: 0
    Layout.minimumHeight: minimumHeight
    padding: 6
    opacity: down ? Theme.pressedOpacity : 1
    Accessible.name: text
    Accessible.onPressAction: clicked()

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight

        GridLayout {
            id: label
            anchors.centerIn: parent
            flow: chip.labelBelow ? GridLayout.TopToBottom : GridLayout.LeftToRight
            rowSpacing: 4
            columnSpacing: 6

            Symbol {
                id: symbolIcon
                visible: chip.symbol !== ""
                name: chip.symbol
                size: 15
                color: chip.foreground
                Layout.alignment: Qt.AlignHCenter
            }
            Text {
                objectName: "chipLabel"
                text: chip.text
                textFormat: Text.PlainText
                font.pixelSize: chip.labelSize
                color: chip.foreground
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                Layout.maximumWidth: chip.availableWidth
                Layout.alignment: Qt.AlignHCenter
            }
        }

        TextMetrics {
            id: labelMetrics
            text: chip.text
            font.pixelSize: chip.labelSize
        }
    }

    background: FocusableFill {
        control: chip
        color: chip.selected ? Theme.accent : Theme.quaternaryFill
    }
}
