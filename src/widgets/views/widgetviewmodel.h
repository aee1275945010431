#pragma once

#include "core/model/statusline.h"
#include "widgets/timeline/widgetentry.h"
#include "widgets/timeline/widgetfamily.h"
#include "widgets/views/widgetaction.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>

namespace domila {

// What both widget views share: which layout to draw, the message when there is no device, the device's
// name and status line, the dimming of parts that wait for the device to be on, and the power button.
class WidgetViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Widgets are made by the host")
    Q_PROPERTY(QString layout READ layout NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString deviceId READ deviceIdText NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString statusLine READ statusLineText NOTIFY changed)
    Q_PROPERTY(bool power READ power NOTIFY changed)
    Q_PROPERTY(qreal partOpacity READ partOpacity NOTIFY changed)
    Q_PROPERTY(QString powerLabel READ powerLabel NOTIFY changed)

public:
    // The parts of an entry both views draw.
    struct Shown {
        bool hasDevice = false;
        std::optional<std::string> error;
        std::string id;
        std::string name;
        std::string statusLine;
        bool power = false;
    };

    // Dimmed parts are drawn at this opacity.
    static constexpr qreal dimmedOpacity = 0.4;

    // "message", "small", "medium" or "large".
    [[nodiscard]] QString layout() const;
    [[nodiscard]] QString message() const;
    [[nodiscard]] QString deviceIdText() const { return QString::fromStdString(m_shown.id); }
    [[nodiscard]] QString name() const { return QString::fromStdString(m_shown.name); }
    [[nodiscard]] QString statusLineText() const { return QString::fromStdString(m_shown.statusLine); }
    [[nodiscard]] bool power() const { return m_shown.power; }
    [[nodiscard]] qreal partOpacity() const { return power() ? 1.0 : dimmedOpacity; }
    [[nodiscard]] QString powerLabel() const;
    [[nodiscard]] WidgetFamily family() const { return m_family; }

    void setFamily(WidgetFamily family);

    // The power button: switches to the opposite of the state shown, whatever the device's state now.
    Q_INVOKABLE void togglePower();

Q_SIGNALS:
    void changed();

protected:
    WidgetViewModel(WidgetFamily family, ActionHandler run, QObject *parent);

    void setShown(Shown shown);
    // The shared parts of an entry of either kind.
    template<typename Payload>
    [[nodiscard]] static Shown shownOf(const WidgetEntry<Payload> &entry)
    {
        if (!entry.device)
            return {.hasDevice = false, .error = entry.error};
        const Payload &device = *entry.device;
        return {.hasDevice = true, .id = device.id, .name = device.name, .statusLine = statusLine(device), .power = device.state.power};
    }
    void run(const WidgetAction &action) const;
    // Runs the action only while the device is on: the parts that are disabled when it is off.
    void runWhenOn(const WidgetAction &action) const;

private:
    WidgetFamily m_family;
    ActionHandler m_run;
    Shown m_shown;
};

} // namespace domila
