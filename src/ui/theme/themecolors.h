#pragma once

#include "ui/theme/theme.h"

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QtQmlIntegration>

// The theme as QML sees it: the fixed palette of theme.h, and the colours that depend on the desktop (the light
// or dark scheme decided from the application palette, and fills and texts derived from its window and text
// colours), which follow every application palette change.
class ThemeColors : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON

    Q_PROPERTY(QColor panel MEMBER m_panel CONSTANT)
    Q_PROPERTY(QColor card MEMBER m_card CONSTANT)
    Q_PROPERTY(QColor control MEMBER m_control CONSTANT)
    Q_PROPERTY(QColor line MEMBER m_line CONSTANT)
    Q_PROPERTY(QColor text MEMBER m_text CONSTANT)
    Q_PROPERTY(QColor muted MEMBER m_muted CONSTANT)
    Q_PROPERTY(QColor accent MEMBER m_accent CONSTANT)
    Q_PROPERTY(QColor onAccent MEMBER m_onAccent CONSTANT)
    Q_PROPERTY(QColor ok MEMBER m_ok CONSTANT)
    Q_PROPERTY(QColor bad MEMBER m_bad CONSTANT)
    Q_PROPERTY(QColor dim MEMBER m_dim CONSTANT)
    Q_PROPERTY(qreal controlRadius MEMBER m_controlRadius CONSTANT)
    Q_PROPERTY(qreal cardRadius MEMBER m_cardRadius CONSTANT)
    Q_PROPERTY(qreal pressedOpacity MEMBER m_pressedOpacity CONSTANT)

    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QColor primaryText READ primaryText NOTIFY changed)
    Q_PROPERTY(QColor secondaryText READ secondaryText NOTIFY changed)
    Q_PROPERTY(QColor quaternaryFill READ quaternaryFill NOTIFY changed)
    Q_PROPERTY(QColor innerFill READ innerFill NOTIFY changed)
    Q_PROPERTY(QColor hairline READ hairline NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QColor panelGlass READ panelGlass NOTIFY changed)
    Q_PROPERTY(QColor accentText READ accentText NOTIFY changed)
    Q_PROPERTY(QColor badText READ badText NOTIFY changed)

public:
    explicit ThemeColors(QObject* parent = nullptr);

    // Dark when the window background is darker than mid-grey.
    [[nodiscard]] static bool isDark(const QPalette& palette);

    [[nodiscard]] bool dark() const;
    [[nodiscard]] QColor primaryText() const;
    [[nodiscard]] QColor secondaryText() const;
    [[nodiscard]] QColor quaternaryFill() const;
    [[nodiscard]] QColor innerFill() const;
    [[nodiscard]] QColor hairline() const;
    // The desktop's window colour: the ground of the connections window and the widgets.
    [[nodiscard]] QColor background() const;
    [[nodiscard]] QColor panelGlass() const;
    [[nodiscard]] QColor accentText() const;
    [[nodiscard]] QColor badText() const;

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] QColor primaryTextAt(qreal opacity) const;

    QPalette m_palette;
    QColor m_panel = Theme::panel;
    QColor m_card = Theme::card;
    QColor m_control = Theme::control;
    QColor m_line = Theme::line;
    QColor m_text = Theme::text;
    QColor m_muted = Theme::muted;
    QColor m_accent = Theme::accent;
    QColor m_onAccent = Theme::onAccent;
    QColor m_ok = Theme::ok;
    QColor m_bad = Theme::bad;
    QColor m_dim = Theme::dim;
    qreal m_controlRadius = Theme::controlRadius;
    qreal m_cardRadius = Theme::cardRadius;
    qreal m_pressedOpacity = Theme::pressedOpacity;
};
