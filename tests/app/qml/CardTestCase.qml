import QtQuick
import QtTest

// A test case that shows one card on a stub model and reads back what the card did with it.
TestCase {
    id: testCase

    width: 400
    height: 800
    when: windowShown

    // A test case is never visible itself: what the tests click sits on the window's root beside it.
    readonly property Item stage: parent
    // Cards go before their models, so no binding ever reads a destroyed model.
    property var shown: []

    function showCard(cardComponent, stubComponent, properties) {
        const model = stubComponent.createObject(testCase, properties || {})
        const card = cardComponent.createObject(stage, { model: model, width: 380 })
        verify(card, "the card is created")
        shown.push(card, model)
        waitForRendering(card)
        return card
    }

    function cleanup() {
        shown.forEach(object => object.destroy())
        shown = []
    }

    function named(card, objectName) {
        const item = findChild(card, objectName)
        verify(item, "the card has " + objectName)
        return item
    }

    // The chips a section or row shows, in order, without its repeater.
    function chipsOf(row) {
        const layout = findChild(row, "chips") || row
        return Array.from(layout.children).filter(child => child.selected !== undefined && child.visible)
    }

    function callNames(card) {
        return card.model.calls.map(call => call[0])
    }
}
