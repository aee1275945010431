#pragma once

#include "core/model/command.h"
#include "core/model/device.h"

#include <QObject>
#include <QString>

#include <functional>

namespace domila {

// Hands a card's command to the panel, which sends it for the card's device and returns at once.
using CommandHandler = std::function<void(const DeviceCommand &)>;

// What every device card shows and how it takes input. A card shows only the record it was last
// given; its commands change nothing on screen until the store hands it the confirmed record.
class CardModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QString deviceId READ deviceIdText NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString statusLine READ statusLineText NOTIFY changed)
    Q_PROPERTY(bool power READ power NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool interactive READ interactive NOTIFY changed)
    Q_PROPERTY(qreal cardOpacity READ cardOpacity NOTIFY changed)
    Q_PROPERTY(qreal controlsOpacity READ controlsOpacity NOTIFY changed)
    Q_PROPERTY(bool controlsEnabled READ controlsEnabled NOTIFY changed)
    Q_PROPERTY(QString iconSymbol READ iconSymbol NOTIFY changed)
    Q_PROPERTY(bool iconLit READ iconLit NOTIFY changed)

public:
    [[nodiscard]] QString kind() const;
    [[nodiscard]] const Device &device() const { return m_device; }
    [[nodiscard]] QString deviceIdText() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] virtual QString statusLineText() const;
    [[nodiscard]] bool power() const;
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool interactive() const;
    [[nodiscard]] qreal cardOpacity() const;
    [[nodiscard]] qreal controlsOpacity() const;
    [[nodiscard]] bool controlsEnabled() const { return power(); }
    [[nodiscard]] virtual QString iconSymbol() const = 0;
    // The icon tile is drawn in the accent colour: the device is on.
    [[nodiscard]] virtual bool iconLit() const { return power(); }

    // Shows a new record of the same device; a record of another kind is refused.
    void update(const Device &device, bool busy);

    Q_INVOKABLE virtual void setPower(bool on) = 0;

Q_SIGNALS:
    void changed();

protected:
    CardModel(Device device, bool busy, CommandHandler send, QObject *parent);

    // False when the device cannot take input even with no command in flight.
    [[nodiscard]] virtual bool reachable() const { return true; }
    // Called before a new record replaces the shown one.
    virtual void aboutToShow(const Device &next) { Q_UNUSED(next) }
    // Sends when the card takes input at all.
    void sendIfInteractive(const DeviceCommand &command);
    // Sends when the card takes input and the device is on: the controls below the header.
    void sendFromControls(const DeviceCommand &command);
    void notify() { Q_EMIT changed(); }

private:
    Device m_device;
    bool m_busy;
    CommandHandler m_send;
};

} // namespace domila
