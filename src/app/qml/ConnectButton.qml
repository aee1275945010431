import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Domila.App
import Domila.Ui

// A button of the connection screens: prominent (accent fill) for the step that connects, bordered
// otherwise. Space, Enter and the screen reader's press all click it.
Button {
    id: button

    property bool prominent: false
    property bool destructive: false

    font.pixelSize: 13
    padding: 8
    leftPadding: 14
    rightPadding: 14
    opacity: enabled ? (down ? Theme.pressedOpacity : 1) : 0.5
    Accessible.name: text
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Text {
        text: button.text
        font: button.font
        textFormat: Text.PlainText
        color: button.prominent ? Theme.onAccent : button.destructive ? Theme.badText : Theme.primaryText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: FocusableFill {
        control: button
        radius: 8
        color: button.prominent ? Theme.accent : Theme.quaternaryFill
    }
}
