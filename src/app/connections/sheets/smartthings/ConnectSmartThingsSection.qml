import QtQuick
import QtQuick.Layouts
import Domila.App

// SmartThings: the browser sign-in when the program has its registration, or a personal token.
ColumnLayout {
    id: section

    required property SmartThingsSheet sheet

    spacing: 16

    ConnectText {
        visible: section.sheet.browserSignInOffered
        text: "Sign in with your Samsung account. Domila gets access to your devices without seeing your password."
    }
    ConnectButton {
        visible: section.sheet.browserSignInOffered
        text: "Sign in with SmartThings"
        prominent: true
        onClicked: section.sheet.signInSmartThings()
    }
    ConnectDisclosure {
        title: "Use a personal access token instead"
        expanded: section.sheet.personalTokenExpanded
        onToggled: expanded => section.sheet.personalTokenExpanded = expanded
        ConnectStep {
            number: 1
            text: "Open the SmartThings token page and create a token with the Devices permissions."
            buttonText: "Open SmartThings token page"
            onActivated: section.sheet.openTokenPage()
        }
        ConnectStep {
            number: 2
            text: "Copy the token, come back and paste it here."
            buttonText: "Paste and connect"
            prominent: true
            onActivated: section.sheet.pasteToken()
        }
        ConnectText {
            text: "SmartThings personal tokens expire after 24 hours. Then use Reconnect."
            note: true
        }
    }
}
