import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Domila.App
import Domila.Ui

// A labelled picker of the connect sheet: choices are maps {text, value}; value is the one chosen.
RowLayout {
    id: picker

    property string label
    property var choices: []
    property string value
    signal picked(string value)

    spacing: 10
    Layout.maximumWidth: 260

    Text {
        text: picker.label
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: Theme.primaryText
    }
    ComboBox {
        id: box
        Layout.fillWidth: true
        model: picker.choices
        textRole: "text"
        valueRole: "value"
        currentIndex: picker.choices.findIndex(choice => choice.value === picker.value)
        font.pixelSize: 13
        Accessible.name: picker.label
        onActivated: picker.picked(currentValue)
    }
}
