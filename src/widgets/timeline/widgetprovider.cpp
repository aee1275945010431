/*
 * Produces what a widget shows: a sample device, or the configured one fetched through the hub.
 * The snapshot and timeline paths share one loading step, which turns whatever is thrown into an
 * entry with text, and the timeline adds the time of the next reload.
 */
#include "widgets/timeline/widgetprovider.h"

#include "core/usage/usagelog.h"
#include "widgets/timeline/chosendevice.h"
#include "widgets/timeline/errortext.h"
#include "widgets/timeline/sampledevices.h"

namespace domila {

namespace {

using Clock = std::chrono::system_clock;

// Has no general definition, so a new payload type needs a specialization here as well as an
// instantiation at the end.
template<typename Payload>
Payload sample();

template<>
AirConditioner sample<AirConditioner>()
{
    return sampleAirConditioner();
}

template<>
Television sample<Television>()
{
    return sampleTelevision();
}

} // namespace

template<typename Payload>
WidgetProvider<Payload>::WidgetProvider(DeviceHub hub)
    : m_hub(std::move(hub))
{
}

template<typename Payload>
typename WidgetProvider<Payload>::Entry WidgetProvider<Payload>::placeholder() const
{
    return {Clock::now(), sample<Payload>(), std::nullopt};
}

template<typename Payload>
typename WidgetProvider<Payload>::Entry WidgetProvider<Payload>::snapshot(const Configuration &configuration, bool isPreview) const
{
    return isPreview ? placeholder() : load(configuration);
}

template<typename Payload>
Timeline<Payload> WidgetProvider<Payload>::timeline(const Configuration &configuration, WidgetFamily family) const
{
    // Recorded before loading, so a widget whose device cannot be fetched still counts as active.
    UsageLog::daily("widget_active", {{"widget", DeviceKind<Payload>::widgetKind}, {"family", familyName(family)}});
    Entry entry = load(configuration);
    // Read after loading, so a slow fetch does not shorten the interval: a load from 12:00:00 to
    // 12:00:10 is due again at 12:15:10, though the entry is dated 12:00:00.
    const auto reloadAfter = Clock::now() + reloadInterval;
    return {{std::move(entry)}, reloadAfter};
}

template<typename Payload>
typename WidgetProvider<Payload>::Entry WidgetProvider<Payload>::load(const Configuration &configuration) const
{
    const auto date = Clock::now();
    try {
        // An entry from here has either a device or an error, never both.
        return {date, chosenDevice<Payload>(m_hub, configuredId(configuration)), std::nullopt};
    } catch (...) {
        return {date, std::nullopt, errorText(std::current_exception())};
    }
}

template class WidgetProvider<AirConditioner>;
template class WidgetProvider<Television>;

} // namespace domila
