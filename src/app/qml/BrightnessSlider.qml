import QtQuick
import QtQuick.Controls.Basic
import Domila.App
import Domila.Ui

// Shows the light card model's slider value and hands it every move; letting go (of the pointer or of an
// arrow key) ends the drag.
Slider {
    id: slider

    required property QtObject model

    objectName: "brightness"
    from: 1
    to: 100
    value: model.sliderValue
    Accessible.name: qsTr("Brightness")
    onMoved: model.dragBrightness(value)
    onPressedChanged: {
        if (!pressed)
            model.endBrightnessDrag()
    }

    background: Rectangle {
        x: slider.leftPadding
        y: slider.topPadding + (slider.availableHeight - height) / 2
        implicitWidth: 160
        implicitHeight: 4
        width: slider.availableWidth
        height: implicitHeight
        radius: 2
        color: Theme.quaternaryFill

        Rectangle {
            width: slider.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: Theme.accent
        }
    }

    handle: Rectangle {
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + (slider.availableHeight - height) / 2
        implicitWidth: 20
        implicitHeight: 20
        radius: 10
        color: "white"
        border.width: slider.visualFocus ? 2 : 1
        border.color: slider.visualFocus ? Theme.accent : Theme.hairline
    }
}
