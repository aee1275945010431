/*
 * Turns one air-conditioner entry into the texts, dial share and chips that QML reads, and turns
 * presses into device actions. The getters compute from the stored entry on every call, and
 * without a device they give blanks, false or the smallest dial. Presses take the id of the shown
 * device and go through runWhenOn, so they do nothing while the entry shows it off.
 */
#include "widgets/views/acwidgetmodel.h"

#include "desktop/optionat.h"
#include "core/model/devicesymbols.h"
#include "core/model/statusline.h"
#include "widgets/views/chips.h"

#include <algorithm>
#include <cmath>

namespace domila {

namespace {

constexpr qreal smallestDialFraction = 0.01;

QString degrees(double celsius)
{
    return QString::fromStdString(wholeDegrees(celsius)) + QStringLiteral("\u00B0");
}

} // namespace

ACWidgetModel::ACWidgetModel(ACEntry entry, WidgetFamily family, ActionHandler run, QObject *parent)
    : WidgetViewModel(family, std::move(run), parent)
{
    show(std::move(entry));
}

void ACWidgetModel::show(ACEntry entry)
{
    // shownOf reads m_entry, so the new entry goes in first; otherwise the name and power would
    // lag one entry behind.
    m_entry = std::move(entry);
    setShown(shownOf(m_entry));
}

QString ACWidgetModel::targetText() const
{
    return m_entry.device ? degrees(m_entry.device->state.targetTemperature) : QString();
}

bool ACWidgetModel::hasRoom() const
{
    return m_entry.device && m_entry.device->state.currentTemperature.has_value();
}

QString ACWidgetModel::roomText() const
{
    return hasRoom() ? degrees(*m_entry.device->state.currentTemperature) : QString();
}

QString ACWidgetModel::summary() const
{
    if (!m_entry.device)
        return {};
    const AcState &state = m_entry.device->state;
    if (!state.power)
        return QStringLiteral("Off");
    return QString::fromStdString(shortLabel(state.mode) + " \u00B7 " + label(state.fanSpeed));
}

QString ACWidgetModel::modeSymbol() const
{
    if (!m_entry.device)
        return {};
    // The qualifier is needed: inside the class, the member of the same name hides the free
    // function.
    return QString::fromUtf8(domila::modeSymbol(m_entry.device->state.mode));
}

qreal ACWidgetModel::dialFraction() const
{
    if (!m_entry.device)
        return smallestDialFraction;
    const AirConditioner &ac = *m_entry.device;
    // At least 1, so equal limits cannot divide by zero. Limits of 16 and 30 with a target of 23
    // give 7 / 14 = 0.5.
    const double span = std::max(ac.capabilities.maxTemperature - ac.capabilities.minTemperature, 1.0);
    // A target below the minimum turns this negative, and the return raises it to 0.01. NaN is
    // tested for separately because std::max would pass it through.
    const double fraction = (ac.state.targetTemperature - ac.capabilities.minTemperature) / span;
    // Not capped above: a target past the maximum simply closes the ring.
    return std::isfinite(fraction) ? std::max(fraction, smallestDialFraction) : smallestDialFraction;
}

QVariantList ACWidgetModel::modeChips() const
{
    if (!m_entry.device)
        return {};
    // A current mode that the capabilities do not list leaves every chip unselected.
    return chipList(m_entry.device->capabilities.modes, m_entry.device->state.mode,
                    [](AcMode mode) { return QString::fromStdString(shortLabel(mode)); });
}

QVariantList ACWidgetModel::fanChips() const
{
    if (!m_entry.device)
        return {};
    return chipList(m_entry.device->capabilities.fanSpeeds, m_entry.device->state.fanSpeed,
                    [](FanSpeed speed) { return QString::fromStdString(label(speed)); });
}

void ACWidgetModel::decreaseTemperature()
{
    adjustTemperature(-1);
}

void ACWidgetModel::increaseTemperature()
{
    adjustTemperature(1);
}

void ACWidgetModel::adjustTemperature(std::int64_t delta)
{
    if (m_entry.device)
        runWhenOn(AdjustTemperatureIntent{.deviceId = m_entry.device->id, .delta = delta});
}

void ACWidgetModel::chooseMode(int index)
{
    if (!m_entry.device)
        return;
    // The index is a chip's position, so modeChips and this lookup must read the same vector in
    // the same order.
    if (const AcMode *mode = optionAt(m_entry.device->capabilities.modes, index))
        runWhenOn(SetModeIntent{.deviceId = m_entry.device->id, .mode = std::string(rawValue(*mode))});
}

void ACWidgetModel::chooseFanSpeed(int index)
{
    if (!m_entry.device)
        return;
    if (const FanSpeed *speed = optionAt(m_entry.device->capabilities.fanSpeeds, index))
        runWhenOn(SetFanSpeedIntent{.deviceId = m_entry.device->id, .speed = std::string(rawValue(*speed))});
}

} // namespace domila
