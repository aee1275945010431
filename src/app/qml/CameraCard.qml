import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Domila.App
import Domila.Ui

// A camera: its header with the live badge, and the live picture in a 16:9 frame. Playback runs only
// while the card is on screen in a shown window.
DeviceCard {
    id: card

    readonly property bool onScreen: visible && Window.window !== null && Window.window.visible

    spacing: 12
    hasSwitch: false
    headerAccessory: RowLayout {
        objectName: "liveBadge"
        visible: card.model.showsLiveBadge
        spacing: 5

        Rectangle {
            implicitWidth: 7
            implicitHeight: 7
            radius: 3.5
            color: Theme.bad
        }
        CaptionText {
            text: "LIVE"
            font.pixelSize: 10
            font.weight: Font.DemiBold
            font.letterSpacing: 0.5
        }
    }

    onOnScreenChanged: onScreen ? model.start() : model.teardown()
    Component.onCompleted: if (onScreen) model.start()
    Component.onDestruction: if (model) model.teardown()

    Rectangle {
        id: videoArea
        objectName: "videoArea"
        Layout.fillWidth: true
        Layout.preferredHeight: width * 9 / 16
        radius: 12
        color: Qt.rgba(0, 0, 0, 0.35)
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: videoArea.width
                height: videoArea.height
                radius: videoArea.radius
            }
        }

        // The picture comes with the player's library, which is opened only once a player exists.
        Loader {
            id: picture
            anchors.fill: parent
            active: card.model.showsVideo
            source: "qrc:/Domila/Player/CameraPicture.qml"
        }
        Binding {
            target: picture.item
            property: "player"
            value: card.model.player
            when: picture.status === Loader.Ready
        }

        ColumnLayout {
            objectName: "placeholder"
            anchors.centerIn: parent
            visible: !card.model.showsVideo
            spacing: 6

            Symbol {
                name: card.model.placeholderSymbol
                size: 22
                color: Theme.secondaryText
                Layout.alignment: Qt.AlignHCenter
            }
            CaptionText {
                objectName: "placeholderText"
                text: card.model.placeholderText
                Layout.alignment: Qt.AlignHCenter
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "transparent"
            opacity: 0.6
            border.width: 1
            border.color: Theme.hairline
        }
    }
}
