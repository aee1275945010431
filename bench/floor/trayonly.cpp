// The floor of a tray program on this stack: a Qt Widgets application that shows one tray icon and
// nothing else. The desktop bench measures it beside domila.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("floor-tray"));
    QApplication::setQuitOnLastWindowClosed(false);
    QPixmap drawing(22, 22);
    drawing.fill(Qt::darkCyan);
    QSystemTrayIcon tray{QIcon(drawing)};
    tray.show();
    return QApplication::exec();
}
