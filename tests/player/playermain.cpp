#include <QGuiApplication>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include <clocale>

// The player draws through OpenGL on a real X display, as the program does.
int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    setlocale(LC_NUMERIC, "C");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
