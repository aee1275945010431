import QtQuick
import QtQuick.Layouts
import Domila.Ui
import Domila.Widgets

// The speaker symbol beside the volume, or "—" while muted; dimmed while the set is off.
RowLayout {
    id: readout

    required property TVWidgetModel model
    property real size: 38

    spacing: 6
    opacity: model.partOpacity

    Symbol {
        objectName: "speaker"
        name: readout.model.speakerSymbol
        size: 0.4 * readout.size
        color: Theme.secondaryText
        Layout.alignment: Qt.AlignBaseline
    }
    ReadoutText {
        objectName: "volume"
        text: readout.model.volumeText
        font.pixelSize: readout.size
        Layout.alignment: Qt.AlignBaseline
    }
}
