import QtQuick
import Domila.Ui
import Domila.Widgets

// Three quarters of a ring, open at the bottom, filled in the accent up to the set point; the set point
// in the middle. Dimmed while the unit is off.
Item {
    id: dial

    required property ACWidgetModel model

    implicitWidth: 120
    implicitHeight: 120
    opacity: model.partOpacity

    Canvas {
        id: ring
        anchors.fill: parent

        property real fraction: dial.model.dialFraction
        onFractionChanged: requestPaint()

        onPaint: {
            const context = getContext("2d")
            const lineWidth = 10
            const radius = (Math.min(width, height) - lineWidth) / 2
            const start = 0.75 * Math.PI
            const sweep = 1.5 * Math.PI
            context.reset()
            context.lineWidth = lineWidth
            context.lineCap = "round"
            context.strokeStyle = Theme.quaternaryFill
            context.beginPath()
            context.arc(width / 2, height / 2, radius, start, start + sweep, false)
            context.stroke()
            context.strokeStyle = Theme.accent
            context.beginPath()
            context.arc(width / 2, height / 2, radius, start, start + sweep * fraction, false)
            context.stroke()
        }
    }
    Column {
        anchors.centerIn: parent

        ReadoutText {
            objectName: "dialTarget"
            text: dial.model.targetText
            font.pixelSize: 34
            anchors.horizontalCenter: parent.horizontalCenter
        }
        MutedText {
            text: qsTr("target")
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }
}
