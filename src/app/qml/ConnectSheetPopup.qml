import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Domila.App
import Domila.Ui

// The connect sheet over the connections list: the kind's header and section, the message, and the
// bottom row. While the sheet works, everything but "Cancel sign-in" is disabled.
Popup {
    id: popup

    required property ConnectSheet sheet
    signal closeRequested()

    modal: true
    focus: true
    width: 440
    height: Math.min(content.implicitHeight + 2 * 24, parent.height - 32)
    x: (parent.width - width) / 2
    y: 16
    padding: 0
    closePolicy: sheet.working ? Popup.NoAutoClose : Popup.CloseOnEscape
    onClosed: closeRequested()

    // The style's veil is the palette's shadow grey, which lightens a dark window instead of dimming it.
    T.Overlay.modal: Rectangle {
        color: Theme.dim
    }

    background: Rectangle {
        color: Theme.background
        radius: Theme.cardRadius
        border.width: 1
        border.color: Theme.hairline
    }

    Flickable {
        anchors.fill: parent
        Accessible.role: Accessible.Dialog
        Accessible.name: popup.sheet.title
        contentHeight: content.implicitHeight + 2 * 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            x: 24
            y: 24
            width: popup.width - 2 * 24
            spacing: 16

            ColumnLayout {
                enabled: !popup.sheet.working
                Layout.fillWidth: true
                spacing: 16

                RowLayout {
                    spacing: 10
                    Symbol {
                        name: popup.sheet.symbol
                        size: 18
                        color: Theme.primaryText
                    }
                    Text {
                        text: popup.sheet.title
                        textFormat: Text.PlainText
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                        color: Theme.primaryText
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                }

                // The kind's own section, made for this sheet.
                Loader {
                    Layout.fillWidth: true
                    Component.onCompleted: setSource(popup.sheet.section, {sheet: popup.sheet})
                }

                ConnectText {
                    visible: popup.sheet.message !== ""
                    text: popup.sheet.message
                    secondary: true
                    color: Theme.badText
                    Accessible.role: Accessible.AlertMessage
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                SmallBusyIndicator {
                    visible: popup.sheet.working
                    running: visible
                    Accessible.name: "Working"
                }
                ConnectButton {
                    visible: popup.sheet.signingIn
                    text: "Cancel sign-in"
                    onClicked: popup.sheet.cancelSignIn()
                }
                Item { Layout.fillWidth: true }
                ConnectButton {
                    text: "Cancel"
                    enabled: !popup.sheet.working
                    onClicked: popup.sheet.cancel()
                }
            }
        }
    }
}
