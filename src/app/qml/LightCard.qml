import QtQuick
import QtQuick.Layouts
import Domila.App
import Domila.Ui

// A light: the header, and for a dimmable light a brightness slider between two sun symbols.
DeviceCard {
    id: card

    spacing: 12

    Loader {
        active: card.model.dimmable
        visible: active
        Layout.fillWidth: true

        sourceComponent: ControlsGroup {
            model: card.model

            RowLayout {
                spacing: 10
                Layout.fillWidth: true

                Symbol {
                    name: "sun.min"
                    color: Theme.secondaryText
                }
                BrightnessSlider {
                    model: card.model
                    Layout.fillWidth: true
                }
                Symbol {
                    name: "sun.max"
                    color: Theme.secondaryText
                }
            }
        }
    }
}
