import QtQuick
import QtQuick.Layouts
import Domila.App

// Tuya / Smart Life: the keys of the user's own Tuya cloud project.
ColumnLayout {
    id: section

    required property TuyaSheet sheet

    spacing: 16

    ConnectText {
        text: "Tuya only offers direct sign-in to approved partners. Until then, connect through a free Tuya developer project. It takes about five minutes."
    }
    ConnectStep {
        number: 1
        text: "Create a cloud project on the Tuya developer platform, in the same data center as your app account."
        buttonText: "Open Tuya developer platform"
        onActivated: section.sheet.openTokenPage()
    }
    ConnectStep {
        number: 2
        text: "In the project, open Devices › Link App Account and scan the QR code with the Smart Life app."
    }
    ConnectStep {
        number: 3
        text: "Copy the Access ID and Access Secret from the project overview."
    }
    ConnectField {
        label: "Access ID"
        initialText: section.sheet.accessId
        onTextEdited: section.sheet.accessId = text
    }
    ConnectField {
        label: "Access Secret"
        secure: true
        initialText: section.sheet.secret
        onTextEdited: section.sheet.secret = text
    }
    ConnectPicker {
        label: "Data center"
        choices: section.sheet.dataCenterChoices
        value: section.sheet.region
        onPicked: value => section.sheet.region = value
    }
    ConnectButton {
        text: "Connect"
        prominent: true
        onClicked: section.sheet.connectTuya()
    }
}
