/*
 * Performs a widget action on a private thread pool and reports the end through signals. A thrown
 * exception becomes a text inside the task, so it travels back as a plain value.
 */
#include "widgets/host/actionrunner.h"

#include "core/model/domilaerror.h"
#include "desktop/inbackground.h"

#include <optional>
#include <string>

namespace domila {

ActionRunner::ActionRunner(DeviceHub hub, QObject *parent)
    : QObject(parent), m_hub(std::move(hub))
{
}

ActionRunner::~ActionRunner()
{
    m_pool.waitForDone();
}

void ActionRunner::run(const WidgetAction &action)
{
    // Holds copies of the hub and the action, since the task can still run after run() has
    // returned.
    auto work = [hub = m_hub, action]() -> std::optional<std::string> {
        try {
            std::visit([&hub](const auto &intent) { intent.perform(hub); }, action);
            return std::nullopt;
        } catch (...) {
            return describeError(std::current_exception());
        }
    };
    inBackground(m_pool, this, std::move(work), [this](const std::optional<std::string> &failure) {
        if (failure)
            Q_EMIT failed(QString::fromStdString(*failure));
        // Emitted after a failure too, following failed().
        Q_EMIT finished();
    });
}

ActionHandler ActionRunner::handler()
{
    // The handler captures this, so it must not be called once the runner is gone.
    return [this](const WidgetAction &action) { run(action); };
}

} // namespace domila
