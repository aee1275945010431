/*
 * Serves the desktop-dependent colours from a cached copy of the application palette. The
 * constructor takes the first copy and starts filtering the application's events; on a palette
 * change eventFilter() renews the copy and emits changed(), upon which QML bindings read the
 * getters again. The getters compute their colours on each call, so they always match the copy.
 */
#include "ui/theme/themecolors.h"

#include <QEvent>
#include <QGuiApplication>

namespace {

// The middle of QColor::lightness(), which runs from 0 to 255. A window at exactly 128 counts as
// light, one at 127 as dark.
constexpr int midLightness = 128;

QColor withOpacity(QColor colour, qreal opacity)
{
    // Replaces the alpha the colour came with rather than multiplying into it.
    colour.setAlphaF(float(opacity));
    return colour;
}

} // namespace

ThemeColors::ThemeColors(QObject* parent)
    : QObject(parent)
    , m_palette(QGuiApplication::palette())
{
    // Qt 6.4 has no colour-scheme hint; the application palette follows the desktop's scheme instead.
    qApp->installEventFilter(this);
}

bool ThemeColors::isDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < midLightness;
}

bool ThemeColors::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
        // Renewed before changed() goes out, because bindings may read the getters while it is
        // being emitted.
        m_palette = QGuiApplication::palette();
        Q_EMIT changed();
    }
    return QObject::eventFilter(watched, event);
}

bool ThemeColors::dark() const { return isDark(m_palette); }

QColor ThemeColors::primaryText() const { return m_palette.color(QPalette::WindowText); }

QColor ThemeColors::secondaryText() const { return primaryTextAt(Theme::secondaryTextOpacity); }

QColor ThemeColors::quaternaryFill() const { return primaryTextAt(Theme::quaternaryFillOpacity); }

QColor ThemeColors::innerFill() const { return primaryTextAt(Theme::innerFillOpacity); }

QColor ThemeColors::hairline() const { return primaryTextAt(Theme::hairlineOpacity); }

QColor ThemeColors::background() const { return m_palette.color(QPalette::Window); }

QColor ThemeColors::panelGlass() const
{
    return withOpacity(m_palette.color(QPalette::Window), Theme::panelGlassOpacity);
}

QColor ThemeColors::accentText() const { return Theme::accentText.resolve(dark()); }

QColor ThemeColors::badText() const { return Theme::badText.resolve(dark()); }

QColor ThemeColors::primaryTextAt(qreal opacity) const { return withOpacity(primaryText(), opacity); }
