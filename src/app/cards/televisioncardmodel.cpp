/*
 * Turns input on the television card into commands that each name one field to change. The shown
 * record is never altered here: the next volume and mute value are worked out from the last record
 * given to the card. Power goes through sendIfInteractive(), so a set that is off can be switched
 * on; the other commands need it to be on already.
 */
#include "app/cards/televisioncardmodel.h"

#include "desktop/optionat.h"
#include "core/model/devicesymbols.h"
#include "core/model/volume.h"

#include <QVariantMap>

#include <algorithm>

namespace domila {

namespace {

constexpr std::int64_t volumeStep = 2;

} // namespace

TelevisionCardModel::TelevisionCardModel(const Television &tv, bool busy, CommandHandler send, QObject *parent)
    : CardModel(tv, busy, std::move(send), parent)
{
}

QString TelevisionCardModel::iconSymbol() const
{
    return QString::fromLatin1(Television::names.symbol);
}

QString TelevisionCardModel::volumeText() const
{
    // Without the qualifier the name would find this member, which takes no arguments.
    return QString::fromStdString(domila::volumeText(tv().state));
}

QVariantList TelevisionCardModel::inputChips() const
{
    QVariantList chips;
    // Chip order must match the capability list, because chooseInput() looks its index up there.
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
    const std::int64_t volume = steppedVolume(tv(), step);
    // At a limit the step changes nothing and no command is sent: a step down from 0 stays at 0.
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
