import QtQuick
import QtTest
import Domila.App

CardTestCase {
    name: "CameraCard"

    Component { id: cameraCard; CameraCard {} }
    Component { id: cameraModel; StubCameraModel {} }

    function test_appearance_data() {
        return [
            { tag: "live", online: true, lit: true, badge: true, placeholder: "Connecting…" },
            { tag: "offline camera", online: false, lit: false, badge: false, placeholder: "Connecting…" },
            { tag: "failed", online: true, lit: true, badge: false, placeholder: "Camera offline" }
        ]
    }

    function test_appearance(data) {
        const card = showCard(cameraCard, cameraModel,
                              { online: data.online, showsLiveBadge: data.badge, placeholderText: data.placeholder })
        compare(named(card, "iconTile").color, data.lit ? Theme.accent : Theme.quaternaryFill)
        compare(named(card, "liveBadge").visible, data.badge)
        compare(named(card, "placeholderText").text, data.placeholder)
        compare(named(card, "placeholder").visible, true)
    }

    function test_videoAreaKeepsSixteenByNine() {
        const area = named(showCard(cameraCard, cameraModel), "videoArea")
        fuzzyCompare(area.height, area.width * 9 / 16, 0.5)
    }

    function test_startsWhenShownAndTearsDownWhenHiddenOrRemoved() {
        const card = showCard(cameraCard, cameraModel)
        compare(callNames(card), ["start"])
        card.visible = false
        compare(callNames(card), ["start", "teardown"])
        card.visible = true
        const model = card.model
        shown = shown.filter(object => object !== card)
        card.destroy()
        wait(0)
        compare(model.calls.map(call => call[0]), ["start", "teardown", "start", "teardown"])
    }
}
