import QtQuick
import QtTest
import Domila.App

CardTestCase {
    name: "AirConditionerCard"

    Component { id: cardComponent; AirConditionerCard {} }
    Component { id: stubComponent; StubAirConditionerModel {} }

    function test_readout_data() {
        return [
            { tag: "with room", target: "24°", room: "Room 22°", roomShown: true },
            { tag: "without room", target: "-1°", room: "", roomShown: false }
        ]
    }

    function test_readout(data) {
        const card = showCard(cardComponent, stubComponent, { targetText: data.target, roomText: data.room })
        compare(named(card, "target").text, data.target)
        compare(named(card, "room").visible, data.roomShown)
    }

    function test_chipsShowTheModelsChoices() {
        const card = showCard(cardComponent, stubComponent)
        const modes = chipsOf(named(card, "modes"))
        compare(modes.map(chip => chip.text), ["Cool", "Dry", "Fan", "Auto"])
        compare(modes.map(chip => chip.selected), [false, true, false, false])
        compare(modes.map(chip => chip.symbol), ["snowflake", "drop", "wind", "a.circle"])
        verify(modes.every(chip => chip.height >= 56))
        fuzzyCompare(modes[0].width, modes[3].width, 1)
        const fans = chipsOf(named(card, "fanSpeeds"))
        compare(fans.map(chip => chip.selected), [false, false, true])
        verify(fans.every(chip => chip.height >= 44))
    }

    function test_emptyModesKeepTheSection() {
        const card = showCard(cardComponent, stubComponent, { modeChips: [] })
        verify(named(card, "modes").visible)
        compare(chipsOf(named(card, "modes")).length, 0)
    }

    function test_extras_data() {
        return [
            { tag: "both", swing: true, jet: true, shown: ["Swing", "Jet"] },
            { tag: "swing only", swing: true, jet: false, shown: ["Swing"] },
            { tag: "neither", swing: false, jet: false, shown: [] }
        ]
    }

    function test_extras(data) {
        const card = showCard(cardComponent, stubComponent, { showSwing: data.swing, showJet: data.jet })
        compare(chipsOf(named(card, "swing").parent).map(chip => chip.text), data.shown)
    }

    function test_controlsCallTheModel_data() {
        return [
            { tag: "decrease", control: "decreaseTemperature", call: ["decreaseTemperature"] },
            { tag: "increase", control: "increaseTemperature", call: ["increaseTemperature"] },
            { tag: "swing", control: "swing", call: ["toggleSwing"] },
            { tag: "jet", control: "jet", call: ["toggleJet"] }
        ]
    }

    function test_controlsCallTheModel(data) {
        const card = showCard(cardComponent, stubComponent)
        mouseClick(named(card, data.control))
        compare(card.model.calls, [data.call])
    }

    function test_chipsCallTheModelWithTheirIndex() {
        const card = showCard(cardComponent, stubComponent)
        mouseClick(chipsOf(named(card, "modes"))[1])
        mouseClick(chipsOf(named(card, "fanSpeeds"))[2])
        compare(card.model.calls, [["chooseMode", 1], ["chooseFanSpeed", 2]])
    }

    function test_buttonsCarryTheirAccessibleNames_data() {
        return [
            { tag: "decrease", control: "decreaseTemperature", name: "Decrease temperature" },
            { tag: "increase", control: "increaseTemperature", name: "Increase temperature" },
            { tag: "switch", control: "powerSwitch", name: "On" }
        ]
    }

    function test_buttonsCarryTheirAccessibleNames(data) {
        const card = showCard(cardComponent, stubComponent)
        compare(named(card, data.control).Accessible.name, data.name)
    }

    function test_keyboardReachesTheButtons() {
        const card = showCard(cardComponent, stubComponent)
        named(card, "powerSwitch").forceActiveFocus()
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Tab)
        verify(named(card, "increaseTemperature").activeFocus)
        keyClick(Qt.Key_Space)
        compare(callNames(card), ["increaseTemperature"])
    }

    function test_offDisablesTheControlsButNotTheSwitch() {
        const card = showCard(cardComponent, stubComponent,
                              { power: false, controlsEnabled: false, controlsOpacity: 0.55 })
        const group = named(card, "increaseTemperature").parent.parent
        compare(group.opacity, 0.55)
        mouseClick(named(card, "increaseTemperature"))
        mouseClick(named(card, "swing"))
        mouseClick(named(card, "powerSwitch"))
        compare(card.model.calls, [["setPower", true]])
    }

    function test_busyCardIgnoresEverything() {
        const card = showCard(cardComponent, stubComponent, { interactive: false, cardOpacity: 0.6 })
        compare(card.opacity, 0.6)
        mouseClick(named(card, "powerSwitch"))
        mouseClick(named(card, "increaseTemperature"))
        compare(card.model.calls, [])
    }
}
