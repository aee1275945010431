import QtQuick
import QtQuick.Layouts
import Domila.App
import Domila.Ui

// One numbered instruction of the connect sheet, with the button that carries it out when there is one.
RowLayout {
    id: step

    property int number
    property string text
    property string buttonText
    property bool prominent: false
    signal activated()

    Layout.fillWidth: true
    spacing: 10

    Rectangle {
        Layout.alignment: Qt.AlignTop
        implicitWidth: 22
        implicitHeight: 22
        radius: 11
        color: Theme.quaternaryFill
        Text {
            anchors.centerIn: parent
            text: step.number
            font.pixelSize: 12
            font.bold: true
            color: Theme.primaryText
            Accessible.ignored: true
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        ConnectText {
            text: step.text
            Accessible.name: step.number + ". " + step.text
        }
        ConnectButton {
            visible: step.buttonText !== ""
            text: step.buttonText
            prominent: step.prominent
            onClicked: step.activated()
        }
    }
}
