#pragma once

#include "core/hub/devicehub.h"
#include "widgets/controls/powercontrolvalue.h"
#include "widgets/configuration/widgetsconfiguration.h"
#include "widgets/views/widgetaction.h"

#include <QObject>
#include <QSystemTrayIcon>
#include <QThreadPool>

#include <optional>
#include <string>

class QMenu;

namespace domila {

// One power toggle in the tray: the device's name as its tooltip, its symbol for on or off, and a click
// that switches the device to the other state. Shows the preview value until the device answers.
class PowerToggle : public QObject {
    Q_OBJECT
public:
    PowerToggle(ControlPlacement placement, DeviceHub hub, ActionHandler run, QThreadPool &pool, QObject *parent = nullptr);

    [[nodiscard]] const ControlPlacement &placement() const { return m_placement; }
    [[nodiscard]] const PowerControlValue &value() const { return m_value; }
    // Why the device could not be read, if the last attempt failed.
    [[nodiscard]] const std::optional<std::string> &failure() const { return m_failure; }
    [[nodiscard]] QSystemTrayIcon &trayIcon() { return m_icon; }

    void setPlacement(const ControlPlacement &placement);
    void setMenu(QMenu *menu);
    // Reads the device's power off the main thread.
    void reload();
    // What a click does.
    void switchPower();

Q_SIGNALS:
    void reloaded();

private:
    struct Outcome {
        std::optional<PowerControlValue> value;
        std::optional<std::string> failure;
    };
    void show(Outcome outcome);
    void redraw();

    ControlPlacement m_placement;
    DeviceHub m_hub;
    ActionHandler m_run;
    QThreadPool &m_pool;
    PowerControlValue m_value;
    std::optional<std::string> m_failure;
    QSystemTrayIcon m_icon;
    quint64 m_generation = 0;
};

} // namespace domila
