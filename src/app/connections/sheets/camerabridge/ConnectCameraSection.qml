import QtQuick
import QtQuick.Layouts
import Domila.App

// Cameras: the address of the Domila Camera Bridge and, behind a login, its credentials.
ColumnLayout {
    id: section

    required property CameraSheet sheet

    spacing: 16

    ConnectText {
        text: "Run the Domila Camera Bridge on your network; it finds your ONVIF/RTSP cameras."
    }
    ConnectHeading {
        text: "Bridge address"
        font.pixelSize: 12
    }
    ConnectField {
        label: section.sheet.cameraBridgeDefault
        Accessible.name: "Bridge address"
        initialText: section.sheet.manualURL
        onTextEdited: section.sheet.manualURL = text
    }
    ConnectField {
        label: "Username (optional)"
        initialText: section.sheet.username
        onTextEdited: section.sheet.username = text
    }
    ConnectField {
        label: "Password (optional)"
        secure: true
        initialText: section.sheet.secret
        onTextEdited: section.sheet.secret = text
    }
    ConnectText {
        text: "Only needed when the bridge is behind a tunnel/login."
        note: true
    }
    ConnectButton {
        text: "Connect"
        prominent: true
        onClicked: section.sheet.connectCamera()
    }
    ConnectText {
        text: "The bridge lists your cameras on port 1984. Domila only views them — add cameras in the bridge."
        note: true
    }
}
