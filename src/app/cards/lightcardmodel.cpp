#include "app/cards/lightcardmodel.h"

#include <algorithm>
#include <cmath>

namespace domila {

LightCardModel::LightCardModel(const Light &light, bool busy, CommandHandler send, QObject *parent)
    : CardModel(light, busy, std::move(send), parent)
{
}

QString LightCardModel::iconSymbol() const
{
    // A light that is on shows its symbol filled.
    const auto symbol = QString::fromLatin1(Light::names.symbol);
    return power() ? symbol + QStringLiteral(".fill") : symbol;
}

qreal LightCardModel::sliderValue() const
{
    const qreal shown = m_dragged.value_or(static_cast<qreal>(light().state.brightness));
    return std::clamp(shown, sliderMinimum, sliderMaximum);
}

void LightCardModel::setPower(bool on)
{
    sendIfInteractive(LightCommand{.power = on});
}

void LightCardModel::dragBrightness(qreal value)
{
    if (!sliderEnabled() || !std::isfinite(value))
        return;
    m_dragged = std::clamp(value, sliderMinimum, sliderMaximum);
    notify();
}

void LightCardModel::endBrightnessDrag()
{
    // Sent even when the drag ends where it began; the slider offers no other way to resend.
    if (m_dragged && sliderEnabled())
        sendFromControls(LightCommand{.brightness = static_cast<std::int64_t>(std::round(*m_dragged))});
}

void LightCardModel::aboutToShow(const Device &next)
{
    // Follow the light again once it reports a new brightness; an unchanged one keeps the dragged position.
    if (std::get<Light>(next).state.brightness != light().state.brightness)
        m_dragged.reset();
}

} // namespace domila
