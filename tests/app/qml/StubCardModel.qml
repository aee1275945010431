import QtQuick

// What every card view model offers, with each invokable call recorded as [name, argument…].
QtObject {
    property string kind
    property string deviceId: "CONNECTION::device"
    property string name: "Living room"
    property string statusLine: "On"
    property bool power: true
    property bool busy: false
    property bool interactive: true
    property real cardOpacity: 1
    property real controlsOpacity: 1
    property bool controlsEnabled: true
    property string iconSymbol
    property bool iconLit: power

    property var calls: []

    function record(...call) { calls = calls.concat([call]) }
    function setPower(on) { record("setPower", on) }
}
