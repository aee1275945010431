// The floor of the tray program after its panel has been open once: a tray icon whose one Qt Quick
// window, a line of text, is shown for two seconds and then destroyed with its engine. What stays
// resident afterwards is what Qt and the graphics driver keep once a scene has been drawn.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSystemTrayIcon>
#include <QTimer>

#include <malloc.h>

#include <memory>

namespace {

constexpr auto window = R"(
import QtQuick
import QtQuick.Window

Window {
    visible: true
    title: "floor-panel"
    width: 360
    height: 480
    color: "#202227"

    Text {
        anchors.centerIn: parent
        text: "Living Room"
        color: "#ECEDEF"
    }
}
)";

} // namespace

int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("floor-tray-window"));
    QApplication::setQuitOnLastWindowClosed(false);
    QPixmap drawing(22, 22);
    drawing.fill(Qt::darkCyan);
    QSystemTrayIcon tray{QIcon(drawing)};
    tray.show();
    auto engine = std::make_unique<QQmlApplicationEngine>();
    engine->loadData(window);
    QTimer::singleShot(std::chrono::seconds(2), [&engine] {
        engine.reset();
        QTimer::singleShot(std::chrono::seconds(2), [] { malloc_trim(0); });
    });
    return QApplication::exec();
}
