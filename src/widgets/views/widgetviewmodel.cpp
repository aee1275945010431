/*
 * Keeps the device data and size that a widget view displays, and turns presses into actions for
 * the host's handler. setShown() and setFamily() replace that state and emit changed(), the one
 * notify signal of the properties, so QML reads them again. Presses reach the handler through
 * run(), or through runWhenOn() when the device must be on.
 */
#include "widgets/views/widgetviewmodel.h"

namespace domila {

WidgetViewModel::WidgetViewModel(WidgetFamily family, ActionHandler run, QObject *parent)
    : QObject(parent), m_family(family), m_run(std::move(run))
{
}

QString WidgetViewModel::layout() const
{
    if (!m_shown.hasDevice)
        return QStringLiteral("message");
    return QString::fromStdString(shortName(m_family));
}

QString WidgetViewModel::message() const
{
    if (m_shown.hasDevice)
        return {};
    return m_shown.error ? QString::fromStdString(*m_shown.error) : QStringLiteral("No data");
}

QString WidgetViewModel::powerLabel() const
{
    return power() ? QStringLiteral("On") : QStringLiteral("Off");
}

void WidgetViewModel::setFamily(WidgetFamily family)
{
    if (family == m_family)
        return;
    m_family = family;
    Q_EMIT changed();
}

void WidgetViewModel::togglePower()
{
    if (m_shown.hasDevice)
        run(TogglePowerIntent{.deviceId = m_shown.id, .currentlyOn = m_shown.power});
}

void WidgetViewModel::setShown(Shown shown)
{
    m_shown = std::move(shown);
    Q_EMIT changed();
}

void WidgetViewModel::run(const WidgetAction &action) const
{
    // The handler may be empty, and calling an empty std::function throws std::bad_function_call.
    if (m_run)
        m_run(action);
}

void WidgetViewModel::runWhenOn(const WidgetAction &action) const
{
    if (m_shown.hasDevice && m_shown.power)
        run(action);
}

} // namespace domila
