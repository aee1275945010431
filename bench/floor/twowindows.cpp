// The floor of the widget host on this stack: a Qt Quick application that shows two small frameless
// windows with a line of text each. The desktop bench measures it beside domila-widgets.
#include <QGuiApplication>
#include <QQmlApplicationEngine>

namespace {

constexpr auto windows = R"(
import QtQuick
import QtQuick.Window

QtObject {
    component Tile: Window {
        id: tile

        required property int place

        visible: true
        flags: Qt.FramelessWindowHint | Qt.WindowStaysOnBottomHint
        title: "floor-window"
        x: 40 + place * 200
        y: 40
        width: 170
        height: 170
        color: "#202227"

        Text {
            anchors.centerIn: parent
            text: "Living Room " + (tile.place + 1)
            color: "#ECEDEF"
        }
    }

    property Tile first: Tile { place: 0 }
    property Tile second: Tile { place: 1 }
}
)";

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("floor-windows"));
    QQmlApplicationEngine engine;
    engine.loadData(windows);
    return engine.rootObjects().isEmpty() ? 1 : QGuiApplication::exec();
}
