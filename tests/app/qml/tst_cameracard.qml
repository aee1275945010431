import QtQuick
import QtTest
import Domila.App
import Domila.Ui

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

    // A repeated start is the model's to ignore; what matters is the last call in each state.
    function test_startsWhenShownAndTearsDownWhenHiddenOrRemoved() {
        const card = showCard(cameraCard, cameraModel)
        const model = card.model
        const last = () => model.calls[model.calls.length - 1][0]
        compare(last(), "start")
        card.visible = false
        compare(last(), "teardown")
        card.visible = true
        compare(last(), "start")
        shown = shown.filter(object => object !== card)
        card.destroy()
        wait(0)
        compare(last(), "teardown")
    }
}
