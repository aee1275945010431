/*
 * Shows one device's power as a tray icon and passes clicks on to the given handler. The value
 * starts as a preview; reload reads the device in the background, and show stores the outcome and
 * redraws the icon. Construction starts no read, so the preview stays until reload or setPlacement
 * is called.
 */
#include "widgets/controls/powertoggle.h"

#include "ui/theme/theme.h"
#include "core/model/domilaerror.h"
#include "widgets/controls/powerprovider.h"
#include "widgets/controls/powertoggleappearance.h"
#include "widgets/configuration/chosenconfiguration.h"
#include "desktop/inbackground.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace domila {

namespace {

constexpr int iconSize = 64;

PowerControlValue previewOf(const ControlPlacement &placement)
{
    if (placement.kind == WidgetKind::airConditioner)
        return ACPowerProvider::previewValue(configurationFor<AirConditioner>(placement.device));
    return TVPowerProvider::previewValue(configurationFor<Television>(placement.device));
}

PowerControlValue currentOf(const DeviceHub &hub, const ControlPlacement &placement)
{
    if (placement.kind == WidgetKind::airConditioner)
        return ACPowerProvider(hub).currentValue(configurationFor<AirConditioner>(placement.device));
    return TVPowerProvider(hub).currentValue(configurationFor<Television>(placement.device));
}

// The black symbol recoloured: the accent while on, muted while off, readable on light and dark trays.
QIcon tintedSymbol(const std::string &symbol, bool isOn)
{
    QPixmap pixmap = QIcon(QStringLiteral(":/Domila/Ui/icons/%1.svg").arg(QString::fromStdString(symbol))).pixmap(iconSize, iconSize);
    QPainter painter(&pixmap);
    // SourceIn keeps the symbol's alpha and replaces its colour, so the fill tints the shape and
    // leaves the transparent ground clear.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), isOn ? Theme::accent : Theme::muted);
    // Painting must end before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

} // namespace

// The preview is computed from m_placement, which therefore has to be declared before m_value.
PowerToggle::PowerToggle(ControlPlacement placement, DeviceHub hub, ActionHandler run, QThreadPool &pool, QObject *parent)
    : QObject(parent)
    , m_placement(std::move(placement))
    , m_hub(std::move(hub))
    , m_run(std::move(run))
    , m_pool(pool)
    , m_value(previewOf(m_placement))
{
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Other reasons, such as the context menu being asked for, must not switch the power.
        if (reason == QSystemTrayIcon::Trigger)
            switchPower();
    });
    redraw();
    m_icon.show();
}

void PowerToggle::setPlacement(const ControlPlacement &placement)
{
    m_placement = placement;
    // Back to the preview, so the former device's power and error are not shown for the new one.
    m_value = previewOf(m_placement);
    m_failure.reset();
    redraw();
    reload();
}

void PowerToggle::setMenu(QMenu *menu)
{
    // The tray icon does not take ownership of the menu.
    m_icon.setContextMenu(menu);
}

void PowerToggle::reload()
{
    // With reads 1 and 2 under way, the counter is 2, so a late answer from read 1 is dropped and
    // emits no reloaded().
    const quint64 generation = ++m_generation;
    // Captures copies and not this, so the work does not depend on members that setPlacement may
    // change meanwhile.
    auto work = [hub = m_hub, placement = m_placement]() -> Outcome {
        try {
            return {currentOf(hub, placement), std::nullopt};
        } catch (...) {
            return {std::nullopt, describeError(std::current_exception())};
        }
    };
    inBackground(m_pool, this, std::move(work), [this, generation](Outcome outcome) {
        if (generation == m_generation)
            show(std::move(outcome));
    });
}

void PowerToggle::switchPower()
{
    // The action is built from the last value shown; m_value itself changes only with a later
    // read.
    if (m_run)
        m_run(switchAction(m_value));
}

void PowerToggle::show(Outcome outcome)
{
    // A device that cannot be read keeps showing what was last known, with the reason beside its name.
    if (outcome.value)
        m_value = std::move(*outcome.value);
    // Assigned even when empty, so a successful read clears an earlier error.
    m_failure = std::move(outcome.failure);
    redraw();
    Q_EMIT reloaded();
}

void PowerToggle::redraw()
{
    const PowerToggleAppearance appearance = toggleAppearance(m_placement.kind, m_value);
    m_icon.setIcon(tintedSymbol(appearance.symbol, appearance.isOn));
    QString tip = QString::fromStdString(appearance.title);
    if (m_failure)
        tip += QStringLiteral("\n") + QString::fromStdString(*m_failure);
    m_icon.setToolTip(tip);
}

} // namespace domila
