import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Domila.App
import Domila.Ui

// A text field of the connect sheet with rounded borders. It starts from the sheet's value and reports
// every edit; it does not follow the value afterwards, so trimming on write never moves the cursor.
TextField {
    id: field

    property string label
    property string initialText
    property bool secure: false

    Layout.fillWidth: true
    placeholderText: label
    echoMode: secure ? TextInput.Password : TextInput.Normal
    font.pixelSize: 13
    color: Theme.primaryText
    placeholderTextColor: Theme.secondaryText
    selectByMouse: true
    Accessible.name: label
    Accessible.passwordEdit: secure
    Component.onCompleted: text = initialText

    background: Rectangle {
        implicitHeight: 32
        radius: 6
        color: Theme.innerFill
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.accent : Theme.hairline
    }
}
