import QtQuick
import Domila.Widgets

// The television widget: the message when there is no device, else the layout of its size.
Loader {
    id: view

    required property TVWidgetModel model

    sourceComponent: ({ message: message, small: small, medium: medium, large: large })[model.layout]

    Component { id: message; WidgetMessage { text: view.model.message } }
    Component { id: small; TVSmall { model: view.model } }
    Component { id: medium; TVMedium { model: view.model } }
    Component { id: large; TVLarge { model: view.model } }
}
