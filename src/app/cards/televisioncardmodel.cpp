#include "app/cards/televisioncardmodel.h"

#include "app/cards/optionat.h"

#include <QVariantMap>

#include <algorithm>
#include <limits>

namespace domila {

namespace {

constexpr std::int64_t volumeStep = 2;

// A service may report any number; stepping from the extremes must not overflow.
std::int64_t saturatingAdd(std::int64_t value, std::int64_t step)
{
    using Limits = std::numeric_limits<std::int64_t>;
    if (step > 0 && value > Limits::max() - step)
        return Limits::max();
    if (step < 0 && value < Limits::min() - step)
        return Limits::min();
    return value + step;
}

} // namespace

TelevisionCardModel::TelevisionCardModel(const Television &tv, bool busy, CommandHandler send, QObject *parent)
    : CardModel(tv, busy, std::move(send), parent)
{
}

QString TelevisionCardModel::iconSymbol() const
{
    return QStringLiteral("tv");
}

QString TelevisionCardModel::volumeText() const
{
    return muted() ? QStringLiteral("\u2014") : QString::number(tv().state.volume);
}

QVariantList TelevisionCardModel::inputChips() const
{
    QVariantList chips;
    for (const auto &input : tv().capabilities.inputs) {
        chips.append(QVariantMap{{QStringLiteral("label"), QString::fromStdString(input)},
                                 {QStringLiteral("selected"), input == tv().state.input}});
    }
    return chips;
}

void TelevisionCardModel::setPower(bool on)
{
    sendIfInteractive(TvCommand{.power = on});
}

void TelevisionCardModel::decreaseVolume()
{
    stepVolume(-volumeStep);
}

void TelevisionCardModel::increaseVolume()
{
    stepVolume(volumeStep);
}

void TelevisionCardModel::stepVolume(std::int64_t step)
{
    // Raised to 0 first, then lowered to the maximum, so a reported volume above the maximum comes back to it.
    const std::int64_t volume = std::min(std::max<std::int64_t>(saturatingAdd(tv().state.volume, step), 0),
                                         tv().capabilities.maxVolume);
    if (volume != tv().state.volume)
        sendFromControls(TvCommand{.volume = volume});
}

void TelevisionCardModel::toggleMute()
{
    sendFromControls(TvCommand{.muted = !muted()});
}

void TelevisionCardModel::channelDown()
{
    stepChannel(TvChannel::down);
}

void TelevisionCardModel::channelUp()
{
    stepChannel(TvChannel::up);
}

void TelevisionCardModel::stepChannel(TvChannel channel)
{
    if (showChannels())
        sendFromControls(TvCommand{.channel = channel});
}

void TelevisionCardModel::chooseInput(int index)
{
    if (const auto *input = optionAt(tv().capabilities.inputs, index))
        sendFromControls(TvCommand{.input = *input});
}

} // namespace domila
