/*
 * Keeps one widget's view model supplied with timeline entries. Each build runs the provider on
 * the shared pool, shows the first entry and starts a single-shot timer for the next build, so the
 * cycle sustains itself after the first reload(). The constructor shows a placeholder and starts
 * no build; the owner has to call reload().
 */
#include "widgets/host/livewidget.h"

#include "widgets/configuration/chosenconfiguration.h"
#include "desktop/inbackground.h"
#include "widgets/timeline/widgetprovider.h"
#include "widgets/views/acwidgetmodel.h"
#include "widgets/views/tvwidgetmodel.h"

#include <algorithm>

namespace domila {

namespace {

std::unique_ptr<WidgetViewModel> placeholderModel(const WidgetPlacement &placement, ActionHandler run)
{
    if (placement.kind == WidgetKind::airConditioner)
        return std::make_unique<ACWidgetModel>(ACProvider().placeholder(), placement.family, std::move(run));
    return std::make_unique<TVWidgetModel>(TVProvider().placeholder(), placement.family, std::move(run));
}

} // namespace

// The model is made from m_placement because the parameter has already been moved from; this
// relies on m_placement being declared before m_model.
LiveWidget::LiveWidget(WidgetPlacement placement, DeviceHub hub, ActionHandler run, QThreadPool &pool, QObject *parent)
    : QObject(parent)
    , m_placement(std::move(placement))
    , m_hub(std::move(hub))
    , m_pool(pool)
    , m_model(placeholderModel(m_placement, std::move(run)))
{
    m_timer.setSingleShot(true);
    // A coarse timer may run late by a twentieth of its interval, more than a minute at this length.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &LiveWidget::reload);
}

void LiveWidget::setPlacement(const WidgetPlacement &placement)
{
    // Compared before m_placement is overwritten, or the old device would be lost.
    const bool otherDevice = placement.device != m_placement.device;
    m_placement = placement;
    m_model->setFamily(placement.family);
    if (otherDevice)
        reload();
}

void LiveWidget::reload()
{
    if (m_placement.kind == WidgetKind::airConditioner)
        build<AirConditioner, ACWidgetModel>();
    else
        build<Television, TVWidgetModel>();
}

template<typename Payload, typename Model>
void LiveWidget::build()
{
    // Stopping the timer keeps a scheduled build from starting beside this one and makes
    // nextReload() return none meanwhile.
    m_timer.stop();
    const quint64 generation = ++m_generation;
    auto work = [hub = m_hub, configuration = configurationFor<Payload>(m_placement.device), family = m_placement.family] {
        return WidgetProvider<Payload>(hub).timeline(configuration, family);
    };
    inBackground(m_pool, this, std::move(work), [this, generation](Timeline<Payload> timeline) {
        // An older build that finishes late must not replace what a newer one showed.
        if (generation != m_generation)
            return;
        // The cast holds because the constructor and reload() both choose by kind; a placement
        // passed to setPlacement must therefore keep its kind.
        static_cast<Model *>(m_model.get())->show(std::move(timeline.entries.front()));
        scheduleAfter(timeline.reloadAfter);
        Q_EMIT reloaded();
    });
}

void LiveWidget::scheduleAfter(std::chrono::system_clock::time_point reloadAfter)
{
    // A reload time already past, say by 5 seconds, gives -5000 ms and is raised to 0, so the
    // build starts from the event loop without delay.
    const auto delay = std::chrono::duration_cast<std::chrono::milliseconds>(reloadAfter - std::chrono::system_clock::now());
    m_timer.start(std::max(delay, std::chrono::milliseconds(0)));
}

std::optional<std::chrono::milliseconds> LiveWidget::nextReload() const
{
    if (!m_timer.isActive())
        return std::nullopt;
    return m_timer.remainingTimeAsDuration();
}

} // namespace domila
