import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Domila.App
import Domila.Ui

// The frame every device card shares: the faint rounded fill, the header, and the card-wide dimming and
// input blocking while the device is busy or unreachable. The card's own rows follow the header.
Control {
    id: card

    required property QtObject model
    property bool hasSwitch: true
    property Component headerAccessory
    default property alias rows: column.data

    padding: 18
    spacing: 16
    opacity: model.cardOpacity
    Accessible.role: Accessible.Grouping
    Accessible.name: model.name
    enabled: model.interactive
    Layout.fillWidth: true

    background: Rectangle {
        radius: Theme.cardRadius
        color: Theme.innerFill
    }

    contentItem: ColumnLayout {
        id: column
        spacing: card.spacing

        CardHeader {
            model: card.model
            hasSwitch: card.hasSwitch
            accessory: card.headerAccessory
        }
    }
}
