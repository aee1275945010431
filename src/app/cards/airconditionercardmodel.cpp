/*
 * Turns an air conditioner's state and capabilities into the texts and chips of its card, and the
 * card's taps into commands. Chips and choices are tied by position: a chip's place in the list is
 * the index that chooseMode or chooseFanSpeed takes back. Each command sets just the field being
 * changed, and nothing here alters the state itself.
 */
#include "app/cards/airconditionercardmodel.h"

#include "desktop/optionat.h"
#include "core/model/devicesymbols.h"
#include "core/model/statusline.h"

#include <QVariantMap>

namespace domila {

namespace {

QString whole(double celsius)
{
    return QString::fromStdString(wholeDegrees(celsius));
}

} // namespace

AirConditionerCardModel::AirConditionerCardModel(const AirConditioner &ac, bool busy, CommandHandler send, QObject *parent)
    : CardModel(ac, busy, std::move(send), parent)
{
}

QString AirConditionerCardModel::iconSymbol() const
{
    return QString::fromLatin1(AirConditioner::names.symbol);
}

QString AirConditionerCardModel::targetText() const
{
    return tr("%1\u00B0").arg(whole(ac().state.targetTemperature));
}

// Empty when the device reports no room temperature.
QString AirConditionerCardModel::roomText() const
{
    const auto &room = ac().state.currentTemperature;
    return room ? tr("Room %1\u00B0").arg(whole(*room)) : QString();
}

// Keeps the order of capabilities.modes and skips none, because chooseMode looks the tapped index
// up in that same list. Filtering or sorting here alone would make a tap choose another mode.
QVariantList AirConditionerCardModel::modeChips() const
{
    QVariantList chips;
    for (const AcMode mode : ac().capabilities.modes) {
        chips.append(QVariantMap{{QStringLiteral("label"), QString::fromStdString(shortLabel(mode))},
                                 {QStringLiteral("symbol"), QString::fromUtf8(modeSymbol(mode))},
                                 {QStringLiteral("selected"), mode == ac().state.mode}});
    }
    return chips;
}

QString AirConditionerCardModel::fanTrailingText() const
{
    return QString::fromStdString(label(ac().state.fanSpeed));
}

// Same order as capabilities.fanSpeeds, which chooseFanSpeed indexes.
QVariantList AirConditionerCardModel::fanChips() const
{
    QVariantList chips;
    for (const FanSpeed speed : ac().capabilities.fanSpeeds) {
        chips.append(QVariantMap{{QStringLiteral("label"), QString::fromStdString(label(speed))},
                                 {QStringLiteral("selected"), speed == ac().state.fanSpeed}});
    }
    return chips;
}

void AirConditionerCardModel::setPower(bool on)
{
    sendIfInteractive(AcCommand{.power = on});
}

void AirConditionerCardModel::decreaseTemperature()
{
    stepTemperature(-1);
}

void AirConditionerCardModel::increaseTemperature()
{
    stepTemperature(1);
}

void AirConditionerCardModel::stepTemperature(double step)
{
    // A step that leaves the range does nothing at all; the value is never clamped to the limit.
    const double target = ac().state.targetTemperature + step;
    // Both limits can be reached. With a range of 16 to 30, a step up from 29 sends 30, while one
    // from 29.5 would give 30.5 and sends nothing.
    if (target >= ac().capabilities.minTemperature && target <= ac().capabilities.maxTemperature)
        sendFromControls(AcCommand{.targetTemperature = target});
}

void AirConditionerCardModel::chooseMode(int index)
{
    // optionAt gives a null pointer when it has no option for the index, and then no command is
    // sent.
    if (const auto *mode = optionAt(ac().capabilities.modes, index))
        sendFromControls(AcCommand{.mode = *mode});
}

void AirConditionerCardModel::chooseFanSpeed(int index)
{
    if (const auto *speed = optionAt(ac().capabilities.fanSpeeds, index))
        sendFromControls(AcCommand{.fanSpeed = *speed});
}

void AirConditionerCardModel::toggleSwing()
{
    // The new value is the opposite of the state held now, so a second call before that state
    // changes asks for the same value again.
    if (showSwing())
        sendFromControls(AcCommand{.swing = !ac().state.swing});
}

void AirConditionerCardModel::toggleJet()
{
    if (showJet())
        sendFromControls(AcCommand{.jet = !ac().state.jet});
}

} // namespace domila
