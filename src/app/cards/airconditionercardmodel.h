/*
 * Presents an air conditioner to the user interface as properties and invokable actions. The
 * properties share the changed signal, so one emission makes bindings read them all again. The
 * values are not cached: each getter works from the device supplied by the base class, and the
 * actions send commands instead of writing to it.
 */
#pragma once

#include "app/cards/cardmodel.h"

#include <QVariantList>

namespace domila {

// The air conditioner card: set point with one-degree steps inside the unit's range, mode and fan
// chips, and swing and jet where the unit has them.
class AirConditionerCardModel : public CardModel {
    Q_OBJECT
    Q_PROPERTY(QString targetText READ targetText NOTIFY changed)
    Q_PROPERTY(QString roomText READ roomText NOTIFY changed)
    Q_PROPERTY(QVariantList modeChips READ modeChips NOTIFY changed)
    Q_PROPERTY(QString fanTrailingText READ fanTrailingText NOTIFY changed)
    Q_PROPERTY(QVariantList fanChips READ fanChips NOTIFY changed)
    Q_PROPERTY(bool showSwing READ showSwing NOTIFY changed)
    Q_PROPERTY(bool swingSelected READ swingSelected NOTIFY changed)
    Q_PROPERTY(bool showJet READ showJet NOTIFY changed)
    Q_PROPERTY(bool jetSelected READ jetSelected NOTIFY changed)

public:
    AirConditionerCardModel(const AirConditioner &ac, bool busy, CommandHandler send, QObject *parent = nullptr);

    [[nodiscard]] QString iconSymbol() const override;
    [[nodiscard]] QString targetText() const;
    [[nodiscard]] QString roomText() const;
    [[nodiscard]] QVariantList modeChips() const;
    [[nodiscard]] QString fanTrailingText() const;
    [[nodiscard]] QVariantList fanChips() const;
    [[nodiscard]] bool showSwing() const { return ac().capabilities.swing; }
    [[nodiscard]] bool swingSelected() const { return ac().state.swing; }
    [[nodiscard]] bool showJet() const { return ac().capabilities.jet; }
    [[nodiscard]] bool jetSelected() const { return ac().state.jet; }

    Q_INVOKABLE void setPower(bool on) override;
    Q_INVOKABLE void decreaseTemperature();
    Q_INVOKABLE void increaseTemperature();
    // The index is a position in modeChips(), which has the order of the unit's own mode list.
    Q_INVOKABLE void chooseMode(int index);
    Q_INVOKABLE void chooseFanSpeed(int index);
    Q_INVOKABLE void toggleSwing();
    Q_INVOKABLE void toggleJet();

private:
    // std::get throws std::bad_variant_access if the device is of another kind, so the base must
    // go on holding an AirConditioner for the life of this card.
    [[nodiscard]] const AirConditioner &ac() const { return std::get<AirConditioner>(device()); }
    void stepTemperature(double step);
};

} // namespace domila
