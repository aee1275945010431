import QtQuick
import Domila.Widgets

// The air-conditioner widget: the message when there is no device, else the layout of its size.
Loader {
    id: view

    required property ACWidgetModel model

    sourceComponent: ({ message: message, small: small, medium: medium, large: large })[model.layout]

    Component { id: message; WidgetMessage { text: view.model.message } }
    Component { id: small; ACSmall { model: view.model } }
    Component { id: medium; ACMedium { model: view.model } }
    Component { id: large; ACLarge { model: view.model } }
}
