#pragma once

#include "app/cards/cardmodel.h"

#include <optional>

namespace domila {

// The light card: power, and for a dimmable light a brightness slider that sends once, when the
// drag ends. The dragged position is kept until the light reports a different brightness.
class LightCardModel : public CardModel {
    Q_OBJECT
    Q_PROPERTY(bool dimmable READ dimmable NOTIFY changed)
    Q_PROPERTY(qreal sliderValue READ sliderValue NOTIFY changed)

public:
    static constexpr qreal sliderMinimum = 1;
    static constexpr qreal sliderMaximum = 100;

    LightCardModel(const Light &light, bool busy, CommandHandler send, QObject *parent = nullptr);

    [[nodiscard]] QString iconSymbol() const override;
    [[nodiscard]] bool dimmable() const { return light().capabilities.dimmable; }
    [[nodiscard]] qreal sliderValue() const;

    Q_INVOKABLE void setPower(bool on) override;
    Q_INVOKABLE void dragBrightness(qreal value);
    Q_INVOKABLE void endBrightnessDrag();

protected:
    [[nodiscard]] bool reachable() const override { return light().online; }
    void aboutToShow(const Device &next) override;

private:
    [[nodiscard]] const Light &light() const { return std::get<Light>(device()); }
    [[nodiscard]] bool sliderEnabled() const { return dimmable() && interactive() && controlsEnabled(); }

    std::optional<qreal> m_dragged;
};

} // namespace domila
