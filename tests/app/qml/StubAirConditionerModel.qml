StubCardModel {
    kind: "airConditioner"
    iconSymbol: "air.conditioner.horizontal"
    statusLine: "Cool · 24°"

    property string targetText: "24°"
    property string roomText: "Room 22°"
    property var modeChips: [
        { label: "Cool", symbol: "snowflake", selected: false },
        { label: "Dry", symbol: "drop", selected: true },
        { label: "Fan", symbol: "wind", selected: false },
        { label: "Auto", symbol: "a.circle", selected: false }
    ]
    property string fanTrailingText: "Auto"
    property var fanChips: [
        { label: "Low", selected: false },
        { label: "High", selected: false },
        { label: "Auto", selected: true }
    ]
    property bool showSwing: true
    property bool swingSelected: true
    property bool showJet: true
    property bool jetSelected: false

    function decreaseTemperature() { record("decreaseTemperature") }
    function increaseTemperature() { record("increaseTemperature") }
    function chooseMode(index) { record("chooseMode", index) }
    function chooseFanSpeed(index) { record("chooseFanSpeed", index) }
    function toggleSwing() { record("toggleSwing") }
    function toggleJet() { record("toggleJet") }
}
