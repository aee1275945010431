// How fast pushed changes reach `domilactl watch`, what following costs beside polling, and how polite
// the program is to a service that answered 429. Every service is a fake on 127.0.0.1; each figure is
// printed beside its floor, measured in the same run.

#include "core/connections/connectionstore.h"
#include "core/connectors/hue/hueconnector.h"
#include "support/fakehomeassistant.h"
#include "support/fakehomeassistantsocket.h"
#include "support/fakehuebridge.h"
#include "support/process.h"
#include "support/recordingserver.h"
#include "support/samples.h"
#include "support/scopedenvironment.h"
#include "support/tempcontainer.h"
#include "support/testcertificates.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using namespace domila;
using namespace std::chrono_literals;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int entityCount = 25000;
constexpr int latencyRounds = 20;

json climate(int temperature)
{
    return {{"entity_id", "climate.hall"}, {"state", "cool"},
            {"attributes", {{"friendly_name", "Hall"}, {"hvac_modes", {"off", "cool"}}, {"temperature", temperature}}}};
}

json manyEntities()
{
    json states = json::array({climate(20)});
    for (int index = 1; index < entityCount; ++index)
        states.push_back({{"entity_id", "sensor.s" + std::to_string(index)}, {"state", std::to_string(index)},
                          {"attributes", {{"friendly_name", "Sensor " + std::to_string(index)}, {"unit_of_measurement", "W"}}}});
    return states;
}

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values.empty() ? 0 : values[values.size() / 2];
}

void report(const std::string &figure, double value, const std::string &unit, const std::string &floorName, double floor)
{
    std::cout << std::fixed << std::setprecision(1) << "  " << figure << ": " << value << ' ' << unit << "   (" << floorName << ": "
              << floor << ' ' << unit << ", ratio " << std::setprecision(2) << (floor > 0 ? value / floor : 0) << ")\n";
}

// CPU time (user + system) the process has used so far.
double cpuSeconds(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int index = 3; fields >> field && index <= 15; ++index) {
        if (index == 14 || index == 15)
            ticks += std::stol(field);
    }
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Reads lines until one is an event of that kind; false when none came in time.
bool awaitEvent(test::RunningProcess &watch, const std::string &event)
{
    while (const auto line = watch.readLine(10s)) {
        if (json::parse(*line, nullptr, false).value("event", "") == event)
            return true;
    }
    return false;
}

// One curl round trip to the same fake: the least any change could take to arrive.
double curlFloor(const std::string &url, const std::vector<std::string> &extra = {})
{
    std::vector<double> times;
    for (int round = 0; round < latencyRounds; ++round) {
        std::vector<std::string> arguments{"-s", "-o", "/dev/null"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        arguments.push_back(url);
        const auto start = Clock::now();
        (void)test::runProcess("/usr/bin/curl", arguments);
        times.push_back(milliseconds(Clock::now() - start));
    }
    return median(times);
}

std::vector<double> pushLatencies(test::RunningProcess &watch, const std::function<void(int)> &change)
{
    std::vector<double> times;
    for (int round = 0; round < latencyRounds; ++round) {
        const auto start = Clock::now();
        change(round);
        if (!awaitEvent(watch, "changed"))
            break;
        times.push_back(milliseconds(Clock::now() - start));
        std::this_thread::sleep_for(50ms);
    }
    return times;
}

void homeAssistantLatency()
{
    test::FakeHomeAssistant rest;
    rest.acceptToken("token");
    rest.setStates(manyEntities());
    test::FakeHomeAssistantSocket socket(rest);
    ConnectionStore::save({test::connection(ConnectorKind::homeAssistant, "Casa", {{"url", socket.baseURL()}}, "token")});
    test::RunningProcess watch(DOMILACTL_PATH, {"watch", "--json"});
    awaitEvent(watch, "listed");
    while (socket.subscriptions() == 0)
        std::this_thread::sleep_for(20ms);
    std::this_thread::sleep_for(2s);
    const auto times = pushLatencies(watch, [&](int round) { socket.putState(climate(21 + round % 5)); });
    const double floor = curlFloor(rest.baseURL() + "/api/states/climate.hall", {"-H", "Authorization: Bearer token"});
    std::cout << "Home Assistant (" << entityCount << " entities) change -> domilactl watch --json, " << times.size() << " changes:\n";
    report("median", median(times), "ms", "curl of one state", floor);
    report("slowest", times.empty() ? 0 : *std::ranges::max_element(times), "ms", "curl of one state", floor);
}

void hueLatency()
{
    const std::string host = "bridge.local";
    test::TestCertificates certificates({host});
    test::FakeHueBridge bridge(certificates);
    json lights = json::array();
    for (int index = 0; index < 10; ++index)
        lights.push_back({{"id", "l-" + std::to_string(index)}, {"type", "light"}, {"metadata", {{"name", "Lamp " + std::to_string(index)}}},
                          {"on", {{"on", true}}}, {"dimming", {{"brightness", 50.0}}}, {"owner", {{"rid", "d-" + std::to_string(index)}, {"rtype", "device"}}}});
    bridge.setLights(lights);
    const test::ScopedEnvironment route("DOMILA_HUE_CONNECT_TO", bridge.connectTo(host));
    ConnectionConfig hue = test::connection(ConnectorKind::hue, "Hall", {{"host", host}}, test::FakeHueBridge::appKey);
    hue.settings[HueConnector::certificateSetting] = certificates.serverKeyPin().substr(8);
    ConnectionStore::save({hue});
    test::RunningProcess watch(DOMILACTL_PATH, {"watch", "--json"});
    awaitEvent(watch, "listed");
    std::this_thread::sleep_for(3s);
    const auto times = pushLatencies(watch, [&](int round) {
        json light = lights[0];
        light["on"]["on"] = round % 2 == 1;
        bridge.changeLight(light);
    });
    const std::string base = bridge.server().baseURL();
    const double floor = curlFloor(base + "/clip/v2/resource/light", {"-k", "-H", std::string("hue-application-key: ") + test::FakeHueBridge::appKey});
    std::cout << "Hue bridge (10 lights) change -> domilactl watch --json, " << times.size() << " changes:\n";
    report("median", median(times), "ms", "curl of the lights", floor);
    report("slowest", times.empty() ? 0 : *std::ranges::max_element(times), "ms", "curl of the lights", floor);
}

struct CpuUse {
    // From the start until the program has settled: its first listing, and the stream's first state.
    double start = 0;
    // Over the run that follows.
    double run = 0;
};

// CPU of `domilactl watch` while one entity of the big server changes every second.
CpuUse cpuWhileChanging(const std::string &url, const std::function<void(int)> &change, std::chrono::seconds duration)
{
    ConnectionStore::save({test::connection(ConnectorKind::homeAssistant, "Casa", {{"url", url}}, "token")});
    test::RunningProcess watch(DOMILACTL_PATH, {"watch", "--json"});
    awaitEvent(watch, "listed");
    std::this_thread::sleep_for(10s);
    const double before = cpuSeconds(watch.pid());
    std::jthread reader([&](std::stop_token stop) {
        while (!stop.stop_requested())
            (void)watch.readLine(200ms);
    });
    for (int second = 0; second < duration.count(); ++second) {
        change(second);
        std::this_thread::sleep_for(1s);
    }
    const double used = cpuSeconds(watch.pid()) - before;
    reader.request_stop();
    reader.join();
    return {before, used};
}

void followingCost(std::chrono::seconds duration)
{
    test::FakeHomeAssistant rest;
    rest.acceptToken("token");
    rest.setStates(manyEntities());
    test::FakeHomeAssistantSocket socket(rest);
    const auto listingsBefore = rest.requestsTo("/api/states").size();
    const CpuUse followed = cpuWhileChanging(socket.baseURL(), [&](int second) { socket.putState(climate(18 + second % 10)); }, duration);
    const auto followedListings = rest.requestsTo("/api/states").size() - listingsBefore;
    const auto subscriptions = socket.subscriptions();
    // The same server without its WebSocket: listed in full every 15 s.
    const CpuUse polled = cpuWhileChanging(rest.baseURL(), [&](int second) { rest.putState(climate(18 + second % 10)); }, duration);
    std::cout << "CPU of domilactl watch, " << entityCount << " entities, one change a second:\n";
    report("start (first 10 s after the first listing), followed", followed.start * 1000, "ms", "polled", polled.start * 1000);
    report("the " + std::to_string(duration.count()) + " s after, followed (WebSocket)", followed.run * 1000, "ms",
           "polled every 15 s", polled.run * 1000);
    std::cout << "  full listings while followed: " << followedListings << ", subscriptions: " << subscriptions << "\n";
}

void rateLimitPoliteness()
{
    test::RecordingServer limited;
    limited.respond([](const httplib::Request &, httplib::Response &response) {
        response.status = 429;
        response.set_header("Retry-After", "30");
        response.set_content(R"({"message":"Too many requests"})", "application/json");
    });
    const test::ScopedEnvironment api("DOMILA_SMARTTHINGS_API_URL", limited.baseURL() + "/v1");
    ConnectionStore::save({test::connection(ConnectorKind::smartThings, "Account", {}, "personal-token")});
    test::RunningProcess watch(DOMILACTL_PATH, {"watch", "--json", "--interval", "1"});
    awaitEvent(watch, "listed");
    const auto first = limited.requests().size();
    std::this_thread::sleep_for(29s);
    std::cout << "SmartThings answering 429 with Retry-After: 30, domilactl watch --interval 1:\n"
              << "  requests in the first listing: " << first << "\n"
              << "  requests in the 29 s after it: " << limited.requests().size() - first << "   (target: 0)\n";
}

} // namespace

int main(int argc, char **argv)
{
    const auto duration = std::chrono::seconds(argc > 1 ? std::stoi(argv[1]) : 60);
    const test::ScopedEnvironment secrets("DOMILA_SECRET_STORE", "file");
    if (argc > 2) {
        test::TempContainer container;
        followingCost(duration);
        return 0;
    }
    {
        test::TempContainer container;
        homeAssistantLatency();
    }
    {
        test::TempContainer container;
        hueLatency();
    }
    {
        test::TempContainer container;
        followingCost(duration);
    }
    {
        test::TempContainer container;
        rateLimitPoliteness();
    }
    return 0;
}
