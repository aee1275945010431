import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Domila.Ui

// An icon button: one symbol on a faint rounded fill, taking the width it is given. Its text is not drawn;
// it names the button for assistive technology.
Button {
    id: button

    property string symbol
    property real minimumHeight: 48

    implicitHeight: Math.max(minimumHeight, implicitContentHeight + topPadding + bottomPadding)
    Layout.fillWidth: true
    Layout.preferredWidth: 0
    Layout.minimumHeight: minimumHeight
    opacity: down ? Theme.pressedOpacity : 1
    Accessible.name: text
    Accessible.onPressAction: clicked()

    contentItem: Item {
        implicitWidth: icon.implicitWidth
        implicitHeight: icon.implicitHeight

        Symbol {
            id: icon
            anchors.centerIn: parent
            name: button.symbol
            size: 15
            color: Theme.primaryText
        }
    }

    background: FocusableFill {
        control: button
        color: Theme.quaternaryFill
    }
}
