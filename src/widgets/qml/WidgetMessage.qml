import QtQuick
import QtQuick.Layouts
import Domila.Ui
import Domila.Widgets

// Why a widget shows no device: the "wifi.slash" symbol over the text, centred.
Item {
    id: message

    property string text

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width
        spacing: 6

        Symbol {
            name: "wifi.slash"
            size: 20
            color: Theme.secondaryText
            Layout.alignment: Qt.AlignHCenter
        }
        CaptionText {
            objectName: "message"
            text: message.text
            font.pixelSize: 12
            color: Theme.secondaryText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
    }
}
