/*
 * Times a full listing of 100 SmartThings lights against a local fake that delays its answers. The
 * fake, its devices and the environment variable holding its address are set up before the
 * connector and outside the timed loop, so the measured part is devices() and the check of its
 * count.
 */
#include "core/connectors/smartthings/smartthingsconnector.h"
#include "connectors/smartthings/fakesmartthings.h"
#include "support/scopedenvironment.h"

#include <benchmark/benchmark.h>

namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

constexpr int deviceCount = 100;
constexpr auto latency = 50ms;

// An account of dimmable lights on one page, each request answered after the latency.
std::vector<std::pair<Json, Json>> lights()
{
    std::vector<std::pair<Json, Json>> devices;
    for (int index = 0; index < deviceCount; ++index) {
        const std::string id = "light-" + std::to_string(index);
        devices.emplace_back(Json{{"deviceId", id}, {"label", "Light " + std::to_string(index)},
                                  {"components", {{{"id", "main"}, {"capabilities", {{{"id", "switch"}}, {{"id", "switchLevel"}}}}}}}},
                             Json{{"components", {{"main", {{"switch", {{"switch", {{"value", "on"}}}}}, {"switchLevel", {{"level", {{"value", 50}}}}}}}}}});
    }
    return devices;
}

// The floor is two round trips: the list, then every status at once.
void smartThingsListingOf100Devices(benchmark::State &state)
{
    domila::test::FakeSmartThings fake(2 * deviceCount);
    fake.setDevices(lights());
    fake.setPageSize(deviceCount);
    fake.setLatency(latency);
    const domila::test::ScopedEnvironment api("DOMILA_SMARTTHINGS_API_URL", fake.apiURL());
    domila::SmartThingsConnector connector([] { return std::string(domila::test::FakeSmartThings::personalToken); });
    for (auto _ : state) {
        if (connector.devices().size() != deviceCount)
            state.SkipWithError("the listing lost devices");
    }
    // With 50 ms per answer the floor is 2 * 50 = 100 ms. Fetching the 100 statuses one after
    // another would take about 101 * 50 = 5050 ms.
    state.counters["floor_ms"] = static_cast<double>(2 * latency.count());
}
// Real time is measured because the listing mostly waits for answers, which CPU time would not
// show.
BENCHMARK(smartThingsListingOf100Devices)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
