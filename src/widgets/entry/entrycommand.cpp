/*
 * Fetches one timeline in the calling thread and prints its first entry as plain text or JSON.
 * printEntry turns the runtime kind into a payload type, print asks the provider of that type, and
 * entryJson builds the object from which both output forms are taken, so the plain line equals the
 * JSON "text".
 */
#include "widgets/entry/entrycommand.h"

#include "core/model/devicejson.h"
#include "core/model/statusline.h"
#include "widgets/configuration/chosenconfiguration.h"
#include "widgets/timeline/widgetprovider.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <iomanip>
#include <sstream>

namespace domila {

namespace {

// Uses UTC and drops fractions of a second: half a second after the Unix epoch gives
// 1970-01-01T00:00:00Z.
std::string isoDate(std::chrono::system_clock::time_point date)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::ostringstream text;
    text << std::put_time(&utc, "%Y-%m-%dT%H:%M:%SZ");
    return text.str();
}

template<typename Payload>
nlohmann::json entryJson(const WidgetEntry<Payload> &entry)
{
    nlohmann::json object{{"date", isoDate(entry.date)}};
    if (entry.device) {
        const std::string line = entry.device->name + ": " + statusLine(*entry.device);
        object.update({{"device", *entry.device}, {"text", line}, {"tooltip", line},
                       {"class", entry.device->state.power ? "on" : "off"}});
    } else {
        // Both branches must set "text", because print reads it with at(), which throws when the
        // key is absent.
        const std::string error = entry.error.value_or("No data");
        object.update({{"error", error}, {"text", error}, {"tooltip", error}, {"class", "error"}});
    }
    return object;
}

template<typename Payload>
void print(const EntryRequest &request, std::ostream &out, const DeviceHub &hub)
{
    const std::optional<ChosenDevice> device = request.deviceId ? std::optional(ChosenDevice{*request.deviceId, ""}) : std::nullopt;
    const auto timeline = WidgetProvider<Payload>(hub).timeline(configurationFor<Payload>(device), request.family);
    // front() needs at least one entry, so the provider must not return an empty timeline.
    const nlohmann::json entry = entryJson(timeline.entries.front());
    if (request.json)
        out << entry.dump() << '\n';
    else
        out << entry.at("text").get<std::string>() << '\n';
}

} // namespace

void printEntry(const EntryRequest &request, std::ostream &out, const DeviceHub &hub)
{
    if (request.kind == WidgetKind::airConditioner)
        print<AirConditioner>(request, out, hub);
    else
        print<Television>(request, out, hub);
}

} // namespace domila
