/*
 * Turns one television entry into the texts, symbols and input chips that QML reads, and turns
 * presses into device actions. All getters work from the entry last given to show(), and those for
 * mute and power fall back to the unmuted, switched-off wording without a device. Every action
 * here goes through runWhenOn, so it needs the shown device to be on.
 */
#include "widgets/views/tvwidgetmodel.h"

#include "desktop/optionat.h"
#include "core/model/devicesymbols.h"
#include "widgets/views/chips.h"

#include <algorithm>

namespace domila {

TVWidgetModel::TVWidgetModel(TVEntry entry, WidgetFamily family, ActionHandler run, QObject *parent)
    : WidgetViewModel(family, std::move(run), parent)
{
    show(std::move(entry));
}

void TVWidgetModel::show(TVEntry entry)
{
    // Must precede setShown, which is given the parts read from m_entry.
    m_entry = std::move(entry);
    setShown(shownOf(m_entry));
}

QString TVWidgetModel::volumeText() const
{
    if (!m_entry.device)
        return {};
    return QString::fromStdString(domila::volumeText(m_entry.device->state));
}

QString TVWidgetModel::speakerSymbol() const
{
    return muted() ? QStringLiteral("speaker.slash.fill") : QStringLiteral("speaker.wave.2.fill");
}

bool TVWidgetModel::muted() const
{
    return m_entry.device && m_entry.device->state.muted;
}

QString TVWidgetModel::muteSymbol() const
{
    return muted() ? QStringLiteral("speaker.slash.fill") : QStringLiteral("speaker.slash");
}

QString TVWidgetModel::muteLabel() const
{
    return muted() ? QStringLiteral("Unmute") : QStringLiteral("Mute");
}

QString TVWidgetModel::powerChipLabel() const
{
    return power() ? QStringLiteral("Turn TV off") : QStringLiteral("Turn TV on");
}

QString TVWidgetModel::summary() const
{
    if (!m_entry.device)
        return {};
    return power() ? QString::fromStdString(m_entry.device->state.input) : QStringLiteral("Off");
}

bool TVWidgetModel::showChannels() const
{
    return m_entry.device && m_entry.device->capabilities.channels;
}

std::vector<std::string> TVWidgetModel::offeredInputs() const
{
    if (!m_entry.device)
        return {};
    const auto &inputs = m_entry.device->capabilities.inputs;
    // The cap keeps the end iterator inside a shorter list: six inputs give the first four, two
    // give both.
    return {inputs.begin(), inputs.begin() + std::min<std::ptrdiff_t>(std::ssize(inputs), shownInputs)};
}

QVariantList TVWidgetModel::inputChips() const
{
    if (!m_entry.device)
        return {};
    // When the current input lies beyond the offered ones, no chip is selected.
    return chipList(offeredInputs(), m_entry.device->state.input, [](const std::string &input) { return QString::fromStdString(input); });
}

void TVWidgetModel::decreaseVolume()
{
    adjustVolume(-2);
}

void TVWidgetModel::increaseVolume()
{
    adjustVolume(2);
}

void TVWidgetModel::adjustVolume(std::int64_t delta)
{
    if (m_entry.device)
        runWhenOn(AdjustVolumeIntent{.deviceId = m_entry.device->id, .delta = delta});
}

void TVWidgetModel::toggleMute()
{
    // Passes the mute state on show, which may be older than the device's own.
    if (m_entry.device)
        runWhenOn(ToggleMuteIntent{.deviceId = m_entry.device->id, .currentlyMuted = muted()});
}

void TVWidgetModel::previousChannel()
{
    changeChannel(false);
}

void TVWidgetModel::nextChannel()
{
    changeChannel(true);
}

void TVWidgetModel::changeChannel(bool up)
{
    // showChannels() is also the null check: it is false without a device, so the dereference
    // below is reached only with one.
    if (showChannels())
        runWhenOn(ChangeChannelIntent{.deviceId = m_entry.device->id, .up = up});
}

void TVWidgetModel::chooseInput(int index)
{
    // Kept in a local because the pointer from optionAt must not outlive the list. Reading the
    // same shortened list as inputChips makes the index match the chip pressed, and the list is
    // empty without a device.
    const auto inputs = offeredInputs();
    if (const std::string *input = optionAt(inputs, index))
        runWhenOn(SetInputIntent{.deviceId = m_entry.device->id, .input = *input});
}

} // namespace domila
