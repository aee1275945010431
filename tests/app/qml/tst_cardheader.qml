import QtQuick
import QtTest
import Domila.App

CardTestCase {
    name: "CardHeader"

    Component { id: airConditionerCard; AirConditionerCard {} }
    Component { id: televisionCard; TelevisionCard {} }
    Component { id: lightCard; LightCard {} }
    Component { id: cameraCard; CameraCard {} }
    Component { id: cameraModel; StubCameraModel {} }
    Component { id: airConditionerModel; StubAirConditionerModel {} }
    Component { id: televisionModel; StubTelevisionModel {} }
    Component { id: lightModel; StubLightModel {} }

    function test_header_data() {
        return [
            { tag: "air conditioner", card: airConditionerCard, model: airConditionerModel, hasSwitch: true },
            { tag: "television", card: televisionCard, model: televisionModel, hasSwitch: true },
            { tag: "light", card: lightCard, model: lightModel, hasSwitch: true },
            { tag: "camera", card: cameraCard, model: cameraModel, hasSwitch: false }
        ]
    }

    function test_header(data) {
        const card = showCard(data.card, data.model, { name: "Kitchen", statusLine: "Offline" })
        compare(named(card, "name").text, "Kitchen")
        compare(named(card, "statusLine").text, "Offline")
        compare(named(card, "powerSwitch").visible, data.hasSwitch)
    }

    function test_switchShowsTheRecordAndAsksForTheOtherPosition_data() {
        return [ { tag: "on", power: true }, { tag: "off", power: false } ]
    }

    function test_switchShowsTheRecordAndAsksForTheOtherPosition(data) {
        const card = showCard(lightCard, lightModel, { power: data.power })
        const toggle = named(card, "powerSwitch")
        compare(toggle.checked, data.power)
        mouseClick(toggle)
        compare(card.model.calls, [["setPower", !data.power]])
        compare(toggle.checked, data.power, "the switch keeps the record's position")
        card.model.power = !data.power
        compare(toggle.checked, !data.power, "and follows the record when it changes")
    }

    function test_spaceTogglesTheSwitch() {
        const card = showCard(televisionCard, televisionModel)
        named(card, "powerSwitch").forceActiveFocus()
        keyClick(Qt.Key_Space)
        compare(card.model.calls, [["setPower", false]])
    }
}
