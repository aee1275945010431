#pragma once

#include "widgets/timeline/widgetentry.h"
#include "widgets/views/widgetviewmodel.h"

#include <QVariantList>

namespace domila {

// The air-conditioner widget in its three sizes: target and room temperatures, the mode tile, the dial,
// the temperature buttons and the mode and fan chips. Shows only the last entry it was given.
class ACWidgetModel : public WidgetViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Widgets are made by the host")
    Q_PROPERTY(QString targetText READ targetText NOTIFY changed)
    Q_PROPERTY(bool hasRoom READ hasRoom NOTIFY changed)
    Q_PROPERTY(QString roomText READ roomText NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QString modeSymbol READ modeSymbol NOTIFY changed)
    Q_PROPERTY(qreal dialFraction READ dialFraction NOTIFY changed)
    Q_PROPERTY(QVariantList modeChips READ modeChips NOTIFY changed)
    Q_PROPERTY(QVariantList fanChips READ fanChips NOTIFY changed)

public:
    ACWidgetModel(ACEntry entry, WidgetFamily family, ActionHandler run, QObject *parent = nullptr);

    void show(ACEntry entry);

    // Whole degrees with "°".
    [[nodiscard]] QString targetText() const;
    [[nodiscard]] bool hasRoom() const;
    [[nodiscard]] QString roomText() const;
    // The small layout's last line: mode and fan speed while on, else "Off".
    [[nodiscard]] QString summary() const;
    [[nodiscard]] QString modeSymbol() const;
    // The filled share of the dial's track, at least 0.01 so the accent always shows.
    [[nodiscard]] qreal dialFraction() const;
    // {label, selected} per mode, then per fan speed, in the device's order.
    [[nodiscard]] QVariantList modeChips() const;
    [[nodiscard]] QVariantList fanChips() const;

    Q_INVOKABLE void decreaseTemperature();
    Q_INVOKABLE void increaseTemperature();
    Q_INVOKABLE void chooseMode(int index);
    Q_INVOKABLE void chooseFanSpeed(int index);

private:
    void adjustTemperature(std::int64_t delta);

    ACEntry m_entry;
};

} // namespace domila
