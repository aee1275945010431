import QtQml

StubCardModel {
    kind: "camera"
    iconSymbol: "video.fill"
    power: false
    statusLine: "Live"

    property bool online: true
    iconLit: online
    property bool showsVideo: false
    property bool showsLiveBadge: online
    property QtObject player: null
    property string placeholderSymbol: "video"
    property string placeholderText: "Connecting…"

    function start() { record("start") }
    function teardown() { record("teardown") }
}
