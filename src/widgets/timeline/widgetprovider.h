#pragma once

#include "core/hub/devicehub.h"
#include "widgets/timeline/devicekind.h"
#include "widgets/timeline/widgetentry.h"
#include "widgets/timeline/widgetfamily.h"

#include <chrono>

namespace domila {

// Makes the entries of one kind of widget from the configured device (or the first of its kind).
// Never fails: a failure becomes an entry that carries its text. Keeps no state.
template<typename Payload>
class WidgetProvider {
public:
    using Entry = WidgetEntry<Payload>;
    using Configuration = typename DeviceKind<Payload>::Configuration;

    static constexpr std::chrono::seconds reloadInterval{900};

    explicit WidgetProvider(DeviceHub hub = DeviceHub());

    // The sample device, dated now.
    [[nodiscard]] Entry placeholder() const;
    // A preview is the sample and contacts no service; otherwise the same as load.
    [[nodiscard]] Entry snapshot(const Configuration &configuration, bool isPreview) const;
    // One entry, to be rebuilt reloadInterval after now; counts the widget as active today.
    [[nodiscard]] Timeline<Payload> timeline(const Configuration &configuration, WidgetFamily family) const;
    [[nodiscard]] Entry load(const Configuration &configuration) const;

private:
    DeviceHub m_hub;
};

using ACProvider = WidgetProvider<AirConditioner>;
using TVProvider = WidgetProvider<Television>;

extern template class WidgetProvider<AirConditioner>;
extern template class WidgetProvider<Television>;

} // namespace domila
