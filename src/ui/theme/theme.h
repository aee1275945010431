#pragma once

#include <QColor>
#include <QtGlobal>

// The program's small fixed palette, shared by the panel and the widget host: accent and status colours, and
// the appearance pairs below for the desktop's light or dark colour scheme. Windows take their ground, texts,
// fills and lines from the desktop's palette instead (ThemeColors), so all of them follow its scheme.
namespace Theme {

[[nodiscard]] constexpr QColor fromHex(quint32 rgb)
{
    return QColor(int((rgb >> 16) & 0xFFu), int((rgb >> 8) & 0xFFu), int(rgb & 0xFFu));
}

inline constexpr QColor panel = fromHex(0x17181C);
inline constexpr QColor card = fromHex(0x202227);
inline constexpr QColor control = fromHex(0x2A2C32);
inline constexpr QColor line = fromHex(0x383B43);
inline constexpr QColor text = fromHex(0xECEDEF);
inline constexpr QColor muted = fromHex(0x9A9DA6);
inline constexpr QColor accent = fromHex(0x4FB3FF);
inline constexpr QColor onAccent = fromHex(0x0E0F12);
inline constexpr QColor ok = fromHex(0x3DDC97);
inline constexpr QColor bad = fromHex(0xFF8A7A);
// The veil over a window behind a modal sheet.
inline constexpr QColor dim = QColor(0, 0, 0, 128);

// A colour with one value for a light and one for a dark colour scheme.
struct AppearancePair {
    QColor light;
    QColor dark;

    [[nodiscard]] constexpr QColor resolve(bool isDark) const { return isDark ? dark : light; }
};

inline constexpr AppearancePair accentText{fromHex(0x0C4A6E), fromHex(0x4FB3FF)};
inline constexpr AppearancePair badText{fromHex(0x991B1B), fromHex(0xFF8A7A)};

// Opacities of the colours derived from the desktop palette: fills and secondary text are the primary text
// colour made faint, the panel's glass is the window colour made translucent.
inline constexpr qreal panelGlassOpacity = 0.85;
inline constexpr qreal innerFillOpacity = 0.06;
inline constexpr qreal quaternaryFillOpacity = 0.1;
inline constexpr qreal secondaryTextOpacity = 0.6;
inline constexpr qreal hairlineOpacity = 0.2;

// Shapes shared by the control styles and cards.
inline constexpr qreal controlRadius = 12;
inline constexpr qreal cardRadius = 16;
inline constexpr qreal pressedOpacity = 0.7;

} // namespace Theme
