// How fast pushed changes reach `domilactl watch`, what following costs beside polling, and how polite
// the program is to a service that answered 429. Every service is a fake on 127.0.0.1; each figure is
// printed beside its floor, measured in the same run.

#include "core/connections/connectionstore.h"
#include "core/connectors/hue/hueconnector.h"
#include "connectors/homeassistant/fakehomeassistant.h"
#include "connectors/homeassistant/fakehomeassistantsocket.h"
#include "connectors/hue/fakehuebridge.h"
#include "support/process.h"
#include "support/recordingserver.h"
#include "support/samples.h"
#include "support/scopedenvironment.h"
#include "support/tempcontainer.h"
#include "support/testcertificates.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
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

void saveHomeAssistant(const std::string &url)
{
    ConnectionStore::save({test::connection(ConnectorKind::homeAssistant, "Casa", {{"url", url}}, "token")});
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

using Change = std::function<void(int)>;

// The times from each change to its arrival where it is awaited; the rounds end at the first that did not arrive.
std::vector<double> pushLatencies(const Change &change, const std::function<bool()> &arrived)
{
    std::vector<double> times;
    for (int round = 0; round < latencyRounds; ++round) {
        const auto start = Clock::now();
        change(round);
        if (!arrived())
            break;
        times.push_back(milliseconds(Clock::now() - start));
        std::this_thread::sleep_for(50ms);
    }
    return times;
}

void reportLatencies(const std::string &title, const std::vector<double> &times, const std::string &floorName, double floor)
{
    std::cout << title << ", " << times.size() << " changes:\n";
    report("median", median(times), "ms", floorName, floor);
    report("slowest", times.empty() ? 0 : *std::ranges::max_element(times), "ms", floorName, floor);
}

// A Home Assistant of many entities, through its REST API and its WebSocket on one address.
struct BigHomeAssistant {
    BigHomeAssistant()
    {
        rest.acceptToken("token");
        rest.setStates(manyEntities());
    }

    void changeClimate(int temperature) { socket.putState(climate(temperature)); }
    // One curl of one state: the least a change could take to arrive.
    double curlFloor() const { return ::curlFloor(rest.baseURL() + "/api/states/climate.hall", {"-H", "Authorization: Bearer token"}); }

    test::FakeHomeAssistant rest;
    test::FakeHomeAssistantSocket socket{rest};
};

// Waits until the program follows the server's WebSocket, and a little more for it to settle.
void awaitSubscribed(const BigHomeAssistant &server, std::chrono::seconds settle)
{
    while (server.socket.subscriptions() == 0)
        std::this_thread::sleep_for(20ms);
    std::this_thread::sleep_for(settle);
}

void homeAssistantLatency()
{
    BigHomeAssistant server;
    saveHomeAssistant(server.socket.baseURL());
    test::RunningProcess watch(DOMILACTL_PATH, {"watch", "--json"});
    awaitEvent(watch, "listed");
    awaitSubscribed(server, 2s);
    const auto times = pushLatencies([&](int round) { server.changeClimate(21 + round % 5); }, [&] { return awaitEvent(watch, "changed"); });
    reportLatencies("Home Assistant (" + std::to_string(entityCount) + " entities) change -> domilactl watch --json", times,
                    "curl of one state", server.curlFloor());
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
    const auto times = pushLatencies(
        [&](int round) {
            json light = lights[0];
            light["on"]["on"] = round % 2 == 1;
            bridge.changeLight(light);
        },
        [&] { return awaitEvent(watch, "changed"); });
    const std::string base = bridge.server().baseURL();
    const double floor = curlFloor(base + "/clip/v2/resource/light", {"-k", "-H", std::string("hue-application-key: ") + test::FakeHueBridge::appKey});
    reportLatencies("Hue bridge (10 lights) change -> domilactl watch --json", times, "curl of the lights", floor);
}

struct CpuUse {
    // From the start until the program has settled: its first listing, and the stream's first state.
    double start = 0;
    // Over the run that follows.
    double run = 0;
};

// CPU of a running program while one entity of the big server changes every second, from 10 s after it
// listed; what it prints meanwhile is read and dropped.
CpuUse cpuWhileChanging(test::RunningProcess &program, const Change &change, std::chrono::seconds duration)
{
    std::this_thread::sleep_for(10s);
    const double before = cpuSeconds(program.pid());
    std::jthread reader([&](std::stop_token stop) {
        while (!stop.stop_requested())
            (void)program.readLine(200ms);
    });
    for (int second = 0; second < duration.count(); ++second) {
        change(second);
        std::this_thread::sleep_for(1s);
    }
    const double used = cpuSeconds(program.pid()) - before;
    reader.request_stop();
    reader.join();
    return {before, used};
}

CpuUse watchCpu(const std::string &url, const Change &change, std::chrono::seconds duration)
{
    saveHomeAssistant(url);
    test::RunningProcess watch(DOMILACTL_PATH, {"watch", "--json"});
    awaitEvent(watch, "listed");
    return cpuWhileChanging(watch, change, duration);
}

#ifdef DOMILA_PATH
// The tray program with what it logs on standard output, where pushed changes that reached the cards show.
class TrayProgram {
public:
    TrayProgram()
        : m_process("/bin/sh", {"-c", "exec \"$0\" 2>&1", DOMILA_PATH})
    {
    }
    ~TrayProgram() { (void)m_process.stop(SIGTERM); }
    TrayProgram(const TrayProgram &) = delete;
    TrayProgram &operator=(const TrayProgram &) = delete;

    test::RunningProcess &process() { return m_process; }

    // True when a pushed change reached the cards within the time.
    bool awaitShown()
    {
        while (const auto line = m_process.readLine(5s)) {
            if (line->find("shown: ") != std::string::npos)
                return true;
        }
        return false;
    }

private:
    test::ScopedEnvironment m_logging{"QT_LOGGING_RULES", "domila.devices.pushed.debug=true"};
    test::RunningProcess m_process;
};

CpuUse trayCpu(const std::string &url, const Change &change, std::chrono::seconds duration)
{
    saveHomeAssistant(url);
    TrayProgram tray;
    return cpuWhileChanging(tray.process(), change, duration);
}

// From a change on the big server to the panel's card: the store has replaced the device and the open
// panel's card has taken it, in the same turn of the event loop, before the next frame is drawn.
void trayLatency()
{
    BigHomeAssistant server;
    saveHomeAssistant(server.socket.baseURL());
    TrayProgram tray;
    awaitSubscribed(server, 3s);
    (void)test::runProcess(DOMILA_PATH, {"--toggle-panel"});
    std::this_thread::sleep_for(3s);
    const auto times = pushLatencies([&](int round) { server.changeClimate(21 + round % 5); }, [&] { return tray.awaitShown(); });
    reportLatencies("Home Assistant (" + std::to_string(entityCount) + " entities) change -> the card in the open panel", times,
                    "curl of one state", server.curlFloor());
}
#endif

using MeasureCpu = std::function<CpuUse(const std::string &url, const Change &change, std::chrono::seconds duration)>;

void followingCost(const std::string &program, const MeasureCpu &measure, std::chrono::seconds duration)
{
    BigHomeAssistant server;
    const auto listingsBefore = server.rest.requestsTo("/api/states").size();
    const CpuUse followed = measure(server.socket.baseURL(), [&](int second) { server.changeClimate(18 + second % 10); }, duration);
    const auto followedListings = server.rest.requestsTo("/api/states").size() - listingsBefore;
    const auto subscriptions = server.socket.subscriptions();
    // The same server without its WebSocket: listed in full every 15 s.
    const CpuUse polled = measure(server.rest.baseURL(), [&](int second) { server.rest.putState(climate(18 + second % 10)); }, duration);
    std::cout << "CPU of " << program << ", " << entityCount << " entities, one change a second:\n";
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

// live-bench [SECONDS] runs every part, the tray program's only on a desktop (DISPLAY); live-bench SECONDS cpu
// only the CPU of `domilactl watch`, live-bench SECONDS tray only the tray program's parts.
int main(int argc, char **argv)
{
    const auto duration = std::chrono::seconds(argc > 1 ? std::stoi(argv[1]) : 60);
    const std::string only = argc > 2 ? argv[2] : "";
    const test::ScopedEnvironment secrets("DOMILA_SECRET_STORE", "file");
    const auto part = [&](const std::string &name, const std::function<void()> &run) {
        if (!only.empty() && only != name)
            return;
        test::TempContainer container;
        run();
    };
    part("latency", homeAssistantLatency);
    part("latency", hueLatency);
    part("cpu", [&] { followingCost("domilactl watch", watchCpu, duration); });
    part("politeness", rateLimitPoliteness);
#ifdef DOMILA_PATH
    if (!std::getenv("DISPLAY")) {
        std::cout << "No desktop (DISPLAY): the tray program's figures are left out.\n";
        return 0;
    }
    part("tray", trayLatency);
    part("tray", [&] { followingCost("the tray program", trayCpu, duration); });
#endif
    return 0;
}
