import QtQuick
import QtQuick.Layouts
import QtTest
import Domila.App
import Domila.Ui

TestCase {
    id: testCase
    name: "Theme"
    width: 400
    height: 200
    when: windowShown

    Component {
        id: chipRow
        RowLayout {
            width: 300
            property alias button: chip
            ChipStyle { id: chip; text: "Swing"; symbol: "arrow.up.and.down"; minimumHeight: 56 }
        }
    }

    Component {
        id: iconRow
        RowLayout {
            width: 300
            property alias button: icon
            RoundIconStyle { id: icon; symbol: "plus"; text: "Increase"; minimumHeight: 48 }
        }
    }

    function test_fixedColours_data() {
        return [
            { tag: "panel", colour: Theme.panel, hex: "#17181c" },
            { tag: "card", colour: Theme.card, hex: "#202227" },
            { tag: "control", colour: Theme.control, hex: "#2a2c32" },
            { tag: "line", colour: Theme.line, hex: "#383b43" },
            { tag: "text", colour: Theme.text, hex: "#ecedef" },
            { tag: "muted", colour: Theme.muted, hex: "#9a9da6" },
            { tag: "accent", colour: Theme.accent, hex: "#4fb3ff" },
            { tag: "onAccent", colour: Theme.onAccent, hex: "#0e0f12" },
            { tag: "ok", colour: Theme.ok, hex: "#3ddc97" },
            { tag: "bad", colour: Theme.bad, hex: "#ff8a7a" }
        ]
    }

    function test_fixedColours(data) {
        verify(Qt.colorEqual(data.colour, data.hex), data.colour + " is " + data.hex)
    }

    function test_appearanceColoursFollowTheScheme() {
        verify(Qt.colorEqual(Theme.accentText, Theme.dark ? "#4fb3ff" : "#0c4a6e"))
        verify(Qt.colorEqual(Theme.badText, Theme.dark ? "#ff8a7a" : "#991b1b"))
        compare(Theme.panelGlass.a.toFixed(2), "0.85")
    }

    function test_chipSelection_data() {
        return [
            { tag: "selected", selected: true, fill: Theme.accent, text: Theme.onAccent },
            { tag: "not selected", selected: false, fill: Theme.quaternaryFill, text: Theme.primaryText }
        ]
    }

    function test_chipSelection(data) {
        const chip = createTemporaryObject(chipRow, testCase.parent).button
        const size = Qt.size(chip.width, chip.height)
        chip.selected = data.selected
        verify(Qt.colorEqual(chip.background.color, data.fill))
        verify(Qt.colorEqual(chip.foreground, data.text))
        compare(Qt.size(chip.width, chip.height), size, "selection keeps the chip's size")
        verify(chip.height >= 56)
    }

    function test_aloneInARowStretches_data() {
        return [
            { tag: "chip", row: chipRow, minimumHeight: 56 },
            { tag: "round icon", row: iconRow, minimumHeight: 48 }
        ]
    }

    function test_aloneInARowStretches(data) {
        const button = createTemporaryObject(data.row, testCase.parent).button
        compare(button.width, 300)
        verify(button.height >= data.minimumHeight)
    }

    function test_pressedButtonsFade() {
        const chip = createTemporaryObject(chipRow, testCase.parent).button
        mousePress(chip)
        compare(chip.opacity, 0.7)
        mouseRelease(chip)
        compare(chip.opacity, 1)
    }
}
