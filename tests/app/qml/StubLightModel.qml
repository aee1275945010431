StubCardModel {
    kind: "light"
    iconSymbol: "lightbulb.fill"

    property bool dimmable: true
    property real sliderValue: 30

    function dragBrightness(value) { record("dragBrightness", value) }
    function endBrightnessDrag() { record("endBrightnessDrag") }
}
