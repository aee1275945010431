#pragma once

#include "core/hub/devicehub.h"
#include "widgets/configuration/widgetsconfiguration.h"
#include "widgets/views/widgetviewmodel.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <memory>

namespace domila {

// One widget on the desktop: its view model, fed by the provider of its kind. Shows the placeholder until
// the first timeline arrives; rebuilds when asked and when the timeline's reload time comes.
class LiveWidget : public QObject {
    Q_OBJECT
public:
    LiveWidget(WidgetPlacement placement, DeviceHub hub, ActionHandler run, QThreadPool &pool, QObject *parent = nullptr);

    [[nodiscard]] WidgetViewModel *model() const { return m_model.get(); }
    [[nodiscard]] const WidgetPlacement &placement() const { return m_placement; }
    // A new device rebuilds at once; a new size or position only redraws.
    void setPlacement(const WidgetPlacement &placement);
    // Builds a new timeline off the main thread.
    void reload();
    // Until the scheduled rebuild; none while a build is running.
    [[nodiscard]] std::optional<std::chrono::milliseconds> nextReload() const;

Q_SIGNALS:
    // A timeline's entry is now shown.
    void reloaded();

private:
    template<typename Payload, typename Model>
    void build();
    void scheduleAfter(std::chrono::system_clock::time_point reloadAfter);

    WidgetPlacement m_placement;
    DeviceHub m_hub;
    QThreadPool &m_pool;
    std::unique_ptr<WidgetViewModel> m_model;
    QTimer m_timer;
    quint64 m_generation = 0;
};

} // namespace domila
