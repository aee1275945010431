/*
 * Checks how ThemeColors gets its colours from the application palette: whether a palette counts
 * as dark, whether the colours follow a change, and how opaque the derived ones are. The
 * application palette is shared by the whole process, so the tests that set it use the
 * PaletteSwitch fixture, which restores it.
 */
#include "ui/theme/themecolors.h"
#include "ui/theme/theme.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

QPalette paletteWithWindow(const QColor& window, const QColor& text)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

struct SchemeCase {
    const char* window;
    bool dark;
};

class ThemeColorsScheme : public testing::TestWithParam<SchemeCase> {};

TEST_P(ThemeColorsScheme, DecidesDarkFromTheWindowColour)
{
    // The text is black in every case, so only the window colour can decide the result.
    const auto palette = paletteWithWindow(QColor(GetParam().window), Qt::black);
    EXPECT_EQ(ThemeColors::isDark(palette), GetParam().dark);
}

// The border lies between #7f7f7f, which is dark, and #808080, which is not. The blue #1e3a8a is
// dark although its blue channel, 138, is above 128, so the brightest channel alone does not
// decide.
INSTANTIATE_TEST_SUITE_P(Windows, ThemeColorsScheme,
    testing::Values(SchemeCase{"#ffffff", false}, SchemeCase{"#efefef", false}, SchemeCase{"#808080", false},
        SchemeCase{"#7f7f7f", true}, SchemeCase{"#2a2c32", true}, SchemeCase{"#000000", true},
        SchemeCase{"#1e3a8a", true}));

// Switches the application palette for one test and puts the previous one back.
class PaletteSwitch : public testing::Test {
protected:
    // GoogleTest also calls this after a failed ASSERT, so the palette does not leak into the next
    // test.
    void TearDown() override { QGuiApplication::setPalette(m_previous); }

    // Read when the fixture is constructed, which is before the test body can set another palette.
    QPalette m_previous = QGuiApplication::palette();
};

TEST_F(PaletteSwitch, ThemeColorsColoursFollowAPaletteChange)
{
    QGuiApplication::setPalette(paletteWithWindow(QColor("#f0f0f0"), QColor("#101010")));
    // Built after the light palette is set, so that the next change is a real switch from light to
    // dark.
    ThemeColors colours;
    ASSERT_FALSE(colours.dark());
    EXPECT_EQ(colours.accentText(), QColor("#0c4a6e"));
    EXPECT_EQ(colours.badText(), QColor("#991b1b"));
    int changes = 0;
    QObject::connect(&colours, &ThemeColors::changed, [&changes] { ++changes; });

    QGuiApplication::setPalette(paletteWithWindow(QColor("#202020"), QColor("#e0e0e0")));

    // At least one signal is asked for, not exactly one, so repeated notifications for one change
    // are allowed.
    EXPECT_GE(changes, 1);
    EXPECT_TRUE(colours.dark());
    EXPECT_EQ(colours.accentText(), QColor("#4fb3ff"));
    EXPECT_EQ(colours.badText(), QColor("#ff8a7a"));
}

TEST_F(PaletteSwitch, DerivedColoursTakeThePaletteColoursAtTheirOpacities)
{
    QGuiApplication::setPalette(paletteWithWindow(QColor("#202020"), QColor("#e0e0e0")));
    ThemeColors colours;

    const QColor text("#e0e0e0");
    const auto expectFaded = [](const QColor& actual, const QColor& base, qreal opacity) {
        // QColor::rgb() leaves out the opacity, so the colour is compared exactly here and the
        // opacity separately, with a tolerance for rounding in the stored alpha.
        EXPECT_EQ(actual.rgb(), base.rgb());
        EXPECT_NEAR(actual.alphaF(), opacity, 0.01);
    };
    expectFaded(colours.primaryText(), text, 1.0);
    expectFaded(colours.innerFill(), text, 0.06);
    expectFaded(colours.quaternaryFill(), text, Theme::quaternaryFillOpacity);
    expectFaded(colours.secondaryText(), text, Theme::secondaryTextOpacity);
    expectFaded(colours.hairline(), text, 0.2);
    // The only colour here that is based on the window colour and not on the text.
    expectFaded(colours.panelGlass(), QColor("#202020"), 0.85);
}

} // namespace
