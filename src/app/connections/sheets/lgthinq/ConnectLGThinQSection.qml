import QtQuick
import QtQuick.Layouts
import Domila.App

// LG ThinQ: a personal token made on LG's page and pasted from the clipboard.
ColumnLayout {
    id: section

    required property LGThinQSheet sheet

    spacing: 16

    ConnectText {
        text: "LG only lets approved partners offer a direct sign-in. Until Domila is approved, connect with a personal token — it takes about a minute."
    }
    ConnectStep {
        number: 1
        text: "Open LG's token page, sign in and create a token."
        buttonText: "Open LG token page"
        onActivated: section.sheet.openTokenPage()
    }
    ConnectStep {
        number: 2
        text: "Copy the token, come back and paste it here."
        buttonText: "Paste and connect"
        prominent: true
        onActivated: section.sheet.pasteToken()
    }
    ConnectPicker {
        label: "Country"
        choices: section.sheet.countryChoices
        value: section.sheet.country
        onPicked: value => section.sheet.country = value
    }
    ConnectText {
        text: "Your device must already be paired in the LG ThinQ app."
        note: true
    }
}
