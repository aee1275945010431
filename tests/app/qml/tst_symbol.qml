import QtQuick
import QtTest
import Domila.Ui

TestCase {
    name: "Symbol"
    width: 120
    height: 120
    when: windowShown

    // A test case is never visible itself: the symbol sits on the window's root beside it.
    Component {
        id: whiteTile
        Rectangle {
            property alias symbol: symbol
            width: 64
            height: 64
            color: "white"

            Symbol {
                id: symbol
                anchors.centerIn: parent
                size: 48
            }
        }
    }

    function show(name, colour) {
        const tile = createTemporaryObject(whiteTile, parent)
        tile.symbol.name = name
        tile.symbol.color = colour
        waitForRendering(tile)
        return tile
    }

    // How many pixels the symbol covers fully, and how many show anything but a blend of its colour over
    // the white background.
    function coverage(tile, colour) {
        const image = grabImage(tile)
        let covered = 0
        let stray = 0
        for (let x = 0; x < image.width; ++x) {
            for (let y = 0; y < image.height; ++y) {
                const pixel = image.pixel(x, y)
                // Over white, a pixel of coverage a is 1 - a * (1 - colour) in every channel.
                const a = Math.max(1 - pixel.r, 1 - pixel.g, 1 - pixel.b)
                    / Math.max(1 - colour.r, 1 - colour.g, 1 - colour.b)
                const off = Math.max(Math.abs(1 - a * (1 - colour.r) - pixel.r),
                                     Math.abs(1 - a * (1 - colour.g) - pixel.g),
                                     Math.abs(1 - a * (1 - colour.b) - pixel.b))
                if (off > 0.03)
                    ++stray
                else if (a > 0.97)
                    ++covered
            }
        }
        return { covered: covered, stray: stray }
    }

    function test_drawnInItsColour_data() {
        return [
            { tag: "power in red", name: "power", colour: "#ff0000" },
            { tag: "snowflake in blue", name: "snowflake", colour: "#0000ff" },
            { tag: "tv in the accent", name: "tv", colour: Theme.accent },
        ]
    }

    function test_drawnInItsColour(data) {
        const drawn = coverage(show(data.name, data.colour), Qt.color(data.colour))
        verify(drawn.covered > 40, "only " + drawn.covered + " pixels in the symbol's colour")
        compare(drawn.stray, 0)
    }

    function test_anUnknownSymbolDrawsNothing() {
        compare(coverage(show("no.such.symbol", "#ff0000"), Qt.color("#ff0000")).covered, 0)
    }
}
