#pragma once

#include "ui/theme/theme.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QQuickItem>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace domila::test {

// A desktop colour scheme, as the application palette carries it.
struct Scheme {
    const char *name;
    QColor ground;
    QColor text;
};

inline const auto lightAndDark = ::testing::Values(Scheme{"Light", QColor(0xF6, 0xF5, 0xF4), QColor(0x1F, 0x1F, 0x1F)},
                                                   Scheme{"Dark", QColor(0x24, 0x24, 0x24), QColor(0xEE, 0xEE, 0xEE)});

inline std::string schemeName(const ::testing::TestParamInfo<Scheme> &tested)
{
    return tested.param.name;
}

// Gives the application the scheme's palette for as long as it lives, then the default one again.
class UsedScheme {
public:
    explicit UsedScheme(const Scheme &scheme)
    {
        QPalette palette = QGuiApplication::palette();
        palette.setColor(QPalette::Window, scheme.ground);
        palette.setColor(QPalette::WindowText, scheme.text);
        QGuiApplication::setPalette(palette);
    }
    ~UsedScheme() { QGuiApplication::setPalette(QPalette()); }
    UsedScheme(const UsedScheme &) = delete;
    UsedScheme &operator=(const UsedScheme &) = delete;
};

// Checks that every visible text below root stands out from the ground, and returns how many it checked.
// Text on an accent fill stands out from the fill instead and is left out.
inline int expectTextsStandOut(const QQuickItem *root, const QColor &ground)
{
    constexpr int contrast = 80;
    int checked = 0;
    std::vector<const QQuickItem *> items{root};
    while (!items.empty()) {
        const QQuickItem *item = items.back();
        items.pop_back();
        const auto below = item->childItems();
        items.insert(items.end(), below.begin(), below.end());
        const QString text = item->property("text").toString();
        const QColor colour = item->property("color").value<QColor>();
        if (!item->inherits("QQuickText") || !item->isVisible() || text.isEmpty() || colour == Theme::onAccent)
            continue;
        EXPECT_GT(std::abs(colour.lightness() - ground.lightness()), contrast)
            << text.toStdString() << " in " << colour.name().toStdString();
        ++checked;
    }
    return checked;
}

} // namespace domila::test
