#include "app/shell/panelplacement.h"

#include <gtest/gtest.h>

using namespace domila;

TEST(PanelPlacement, HangsUnderTheIconAndStaysFourPointsInsideTheScreen)
{
    const QRect screen(0, 28, 1280, 772); // a 28-point bar at the top
    const QSize window(416, 500);
    struct Case {
        const char *where;
        QRect icon;
        QPoint expected;
    };
    const Case cases[] = {
        {"middle", QRect(600, 2, 24, 24), QPoint(600 - 36, 24)},
        {"right edge", QRect(1250, 2, 24, 24), QPoint(1280 - 416 - 4, 24)},
        {"left edge", QRect(10, 2, 24, 24), QPoint(4, 24)},
        {"pointer only", QRect(700, 10, 1, 1), QPoint(700 - 36, 32)},
    };
    for (const auto &[where, icon, expected] : cases) {
        SCOPED_TRACE(where);
        const QPoint position = panelPosition(icon, window, screen);
        EXPECT_EQ(position.x(), expected.x());
        // The panel never starts above the available area, whatever the icon reports.
        EXPECT_EQ(position.y(), std::max(expected.y(), screen.top() + 4));
    }
}

TEST(PanelPlacement, GrowingKeepsTheTopEdgeUntilTheBottomOfTheScreenIsReached)
{
    const QRect screen(0, 0, 1280, 800);
    const QRect icon(600, 0, 24, 24);
    EXPECT_EQ(panelPosition(icon, QSize(416, 300), screen).y(), 22);
    EXPECT_EQ(panelPosition(icon, QSize(416, 700), screen).y(), 22);
    // Taller than what is left below the icon: moved up just enough, then pinned at the top margin.
    EXPECT_EQ(panelPosition(icon, QSize(416, 790), screen).y(), 6);
    EXPECT_EQ(panelPosition(icon, QSize(416, 900), screen).y(), 4);
}

TEST(PanelPlacement, KeepsToTheScreenWithAnOffsetOrigin)
{
    // A second monitor to the right of the first one.
    const QRect screen(1280, 0, 1920, 1080);
    EXPECT_EQ(panelPosition(QRect(1290, 0, 24, 24), QSize(416, 300), screen).x(), 1284);
    EXPECT_EQ(panelPosition(QRect(3190, 0, 24, 24), QSize(416, 300), screen).x(), 1280 + 1920 - 416 - 4);
}

TEST(PanelPlacement, TheLargestHeightFillsTheScreenBelowTheIcon)
{
    const QRect screen(0, 28, 1280, 772);
    EXPECT_EQ(largestPanelHeight(QRect(600, 2, 24, 24), screen), 800 - 4 - 32);
    EXPECT_EQ(largestPanelHeight(QRect(600, 100, 24, 24), screen), 800 - 4 - 122);
    // The window of that height, placed under the icon, ends 4 points above the bottom.
    const QRect icon(600, 100, 24, 24);
    const int height = largestPanelHeight(icon, screen);
    EXPECT_EQ(panelPosition(icon, QSize(416, height), screen).y() + height, 800 - 4);
}

TEST(PanelPlacement, WithNothingToGoByHangsAtTheTopRightCorner)
{
    const QRect screen(1280, 28, 1920, 1052);
    const QSize window(416, 500);
    EXPECT_EQ(panelPosition(screenCornerAnchor(screen), window, screen), QPoint(1280 + 1920 - 416 - 4, 28 + 4));
}
