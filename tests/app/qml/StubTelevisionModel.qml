StubCardModel {
    kind: "television"
    iconSymbol: "tv"

    property string volumeText: "12"
    property bool muted: false
    property bool showChannels: true
    property var inputChips: [
        { label: "HDMI 1", selected: false },
        { label: "HDMI 2", selected: true },
        { label: "TV", selected: false }
    ]

    function decreaseVolume() { record("decreaseVolume") }
    function increaseVolume() { record("increaseVolume") }
    function toggleMute() { record("toggleMute") }
    function channelDown() { record("channelDown") }
    function channelUp() { record("channelUp") }
    function chooseInput(index) { record("chooseInput", index) }
}
