import QtQuick
import QtTest
import Domila.App

CardTestCase {
    name: "TelevisionCard"

    Component { id: cardComponent; TelevisionCard {} }
    Component { id: stubComponent; StubTelevisionModel {} }

    function test_chipsRow_data() {
        return [
            { tag: "with channels", channels: true, muted: false, shown: ["Mute", "Channel down", "Channel up"] },
            { tag: "without channels", channels: false, muted: true, shown: ["Mute"] }
        ]
    }

    function test_chipsRow(data) {
        const card = showCard(cardComponent, stubComponent, { showChannels: data.channels, muted: data.muted })
        const chips = chipsOf(named(card, "mute").parent)
        compare(chips.map(chip => chip.text), data.shown)
        compare(named(card, "mute").selected, data.muted)
    }

    // Every label fits inside its chip, the longest channel labels and a large label size included: a
    // label that cannot fit beside its symbol goes under it or wraps, and the chip grows taller.
    function test_chipLabelsFit_data() {
        return [
            { tag: "default size", labelSize: 12 },
            { tag: "large size", labelSize: 20 }
        ]
    }

    function test_chipLabelsFit(data) {
        const card = showCard(cardComponent, stubComponent, { showChannels: true })
        const chips = chipsOf(named(card, "mute").parent)
        chips.forEach(chip => chip.labelSize = data.labelSize)
        waitForRendering(card)
        chips.forEach(chip => {
            const label = findChild(chip, "chipLabel")
            const box = label.mapToItem(chip, 0, 0)
            verify(box.x >= chip.leftPadding - 0.5 && box.x + label.contentWidth <= chip.width - chip.rightPadding + 0.5,
                   chip.text + " runs out of its chip sideways")
            verify(box.y >= 0 && box.y + label.contentHeight <= chip.height + 0.5, chip.text + " runs out of its chip")
        })
    }

    function test_readoutAndInputs() {
        const card = showCard(cardComponent, stubComponent, { volumeText: "—" })
        compare(named(card, "volume").text, "—")
        const inputs = chipsOf(named(card, "inputs"))
        compare(inputs.map(chip => chip.text), ["HDMI 1", "HDMI 2", "TV"])
        compare(inputs.map(chip => chip.selected), [false, true, false])
    }

    function test_volumeButtonsShareTheRow() {
        const card = showCard(cardComponent, stubComponent)
        const decrease = named(card, "decreaseVolume")
        const increase = named(card, "increaseVolume")
        fuzzyCompare(decrease.width, increase.width, 1)
        verify(decrease.width > 90, "the buttons take what the readout leaves")
        verify(named(card, "volume").parent.width >= 90)
        verify(decrease.height >= 44)
    }

    function test_controlsCallTheModel_data() {
        return [
            { tag: "decrease", control: "decreaseVolume", call: ["decreaseVolume"] },
            { tag: "increase", control: "increaseVolume", call: ["increaseVolume"] },
            { tag: "mute", control: "mute", call: ["toggleMute"] },
            { tag: "channel down", control: "channelDown", call: ["channelDown"] },
            { tag: "channel up", control: "channelUp", call: ["channelUp"] }
        ]
    }

    function test_controlsCallTheModel(data) {
        const card = showCard(cardComponent, stubComponent)
        mouseClick(named(card, data.control))
        compare(card.model.calls, [data.call])
    }

    function test_inputChipCallsTheModelWithItsIndex() {
        const card = showCard(cardComponent, stubComponent)
        mouseClick(chipsOf(named(card, "inputs"))[2])
        compare(card.model.calls, [["chooseInput", 2]])
    }

    function test_accessibleNames_data() {
        return [
            { tag: "decrease", control: "decreaseVolume", name: "Decrease volume" },
            { tag: "increase", control: "increaseVolume", name: "Increase volume" },
            { tag: "mute", control: "mute", name: "Mute" }
        ]
    }

    function test_accessibleNames(data) {
        const card = showCard(cardComponent, stubComponent)
        compare(named(card, data.control).Accessible.name, data.name)
    }

    function test_offFadesTheControls() {
        const card = showCard(cardComponent, stubComponent,
                              { power: false, controlsEnabled: false, controlsOpacity: 0.55 })
        compare(named(card, "mute").parent.parent.opacity, 0.55)
        mouseClick(named(card, "mute"))
        compare(card.model.calls, [])
    }
}
