import QtQuick
import QtTest
import Domila.App

CardTestCase {
    name: "LightCard"

    Component { id: cardComponent; LightCard {} }
    Component { id: stubComponent; StubLightModel {} }

    function test_aNonDimmableLightHasNoSlider() {
        const card = showCard(cardComponent, stubComponent, { dimmable: false })
        compare(findChild(card, "brightness"), null)
        const dimmable = showCard(cardComponent, stubComponent, { dimmable: true })
        verify(findChild(dimmable, "brightness"))
    }

    function test_sliderShowsTheModelsValue() {
        const card = showCard(cardComponent, stubComponent, { sliderValue: 42.5 })
        const slider = named(card, "brightness")
        compare(slider.value, 42.5)
        compare(slider.from, 1)
        compare(slider.to, 100)
        compare(slider.Accessible.name, "Brightness")
        card.model.sliderValue = 80
        compare(slider.value, 80)
    }

    function test_dragReportsEveryMoveThenItsEnd() {
        const card = showCard(cardComponent, stubComponent, { sliderValue: 1 })
        const slider = named(card, "brightness")
        const y = slider.height / 2
        mousePress(slider, slider.leftPadding, y)
        mouseMove(slider, slider.width / 2, y)
        mouseMove(slider, slider.width * 3 / 4, y)
        mouseRelease(slider, slider.width * 3 / 4, y)
        const names = callNames(card)
        verify(names.length >= 3, "moves were reported: " + names)
        verify(names.slice(0, -1).every(name => name === "dragBrightness"))
        compare(names[names.length - 1], "endBrightnessDrag")
        const values = card.model.calls.slice(0, -1).map(call => call[1])
        verify(values[values.length - 1] > 50)
        card.model.sliderValue = 10
        compare(slider.value, 10, "after a drag the slider still follows the model")
    }

    function test_arrowKeyDragsAndEnds() {
        const card = showCard(cardComponent, stubComponent, { sliderValue: 30 })
        const slider = named(card, "brightness")
        slider.forceActiveFocus()
        keyClick(Qt.Key_Right)
        compare(callNames(card), ["dragBrightness", "endBrightnessDrag"])
        verify(card.model.calls[0][1] > 30)
    }

    function test_offFadesTheSliderButNotTheSwitch() {
        const card = showCard(cardComponent, stubComponent,
                              { power: false, controlsEnabled: false, controlsOpacity: 0.55 })
        const slider = named(card, "brightness")
        compare(slider.parent.parent.opacity, 0.55)
        mouseClick(slider)
        mouseClick(named(card, "powerSwitch"))
        compare(card.model.calls, [["setPower", true]])
    }

    function test_offlineLightIgnoresInput() {
        const card = showCard(cardComponent, stubComponent, { interactive: false, cardOpacity: 0.6 })
        compare(card.opacity, 0.6)
        mouseClick(named(card, "brightness"))
        mouseClick(named(card, "powerSwitch"))
        compare(card.model.calls, [])
    }
}
