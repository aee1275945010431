import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Domila.App

// Home Assistant: a server found on the network or a typed address, signed in through the browser; or
// a long-lived token.
ColumnLayout {
    id: section

    required property HomeAssistantSheet sheet

    spacing: 16

    ConnectText {
        text: "Sign in to your Home Assistant. Domila gets access without ever seeing your password."
    }

    ColumnLayout {
        visible: section.sheet.servers.length > 0
        Layout.fillWidth: true
        spacing: 8
        ConnectHeading {
            text: "Found on your network"
        }
        Repeater {
            model: section.sheet.servers
            delegate: ConnectListEntry {
                required property var modelData
                symbol: "house.lodge"
                title: modelData.name
                detail: modelData.url
                trailingText: "Sign in"
                Accessible.name: "Sign in to " + modelData.name
                onClicked: section.sheet.signInHomeAssistant(modelData.url)
            }
        }
    }
    RowLayout {
        visible: section.sheet.servers.length === 0
        spacing: 8
        SmallBusyIndicator {
            running: parent.visible
            Accessible.ignored: true
        }
        ConnectText {
            text: "Looking for Home Assistant on your network…"
            secondary: true
        }
    }

    ConnectHeading {
        text: "Or enter its address"
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        ConnectField {
            label: section.sheet.homeAssistantExample
            Accessible.name: "Home Assistant address"
            initialText: section.sheet.manualURL
            onTextEdited: section.sheet.manualURL = text
            onAccepted: section.sheet.signInTypedHomeAssistant()
        }
        ConnectButton {
            text: "Sign in"
            prominent: true
            onClicked: section.sheet.signInTypedHomeAssistant()
        }
    }

    ConnectDisclosure {
        title: "Use a long-lived token instead"
        expanded: section.sheet.showAdvanced
        onToggled: expanded => section.sheet.showAdvanced = expanded
        ConnectField {
            label: "Long-lived access token"
            secure: true
            initialText: section.sheet.secret
            onTextEdited: section.sheet.secret = text
        }
        ConnectText {
            text: "In Home Assistant: Profile › Security › Long-lived access tokens."
            note: true
        }
        ConnectButton {
            text: "Connect with token"
            onClicked: section.sheet.connectWithToken()
        }
    }
}
