/*
 * Times complete domilactl runs, each a fresh process, against a simulated connection: one
 * benchmark lists the devices as JSON, the other sends power commands. Both set up a DemoHome
 * outside the timed loop, and a nonzero exit code marks the benchmark as skipped with the
 * program's error output.
 */
#include "support/process.h"
#include "support/tempcontainer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using domila::test::runProcess;

// A private container holding one demo connection; secrets stay out of the user's keyring.
struct DemoHome {
    DemoHome()
    {
        setenv("DOMILA_SECRET_STORE", "file", 1);
        const auto added = runProcess(DOMILACTL_PATH, {"connections", "add", "--kind", "simulated"});
        // The first line of the output is taken as the connection's id; sendToTheDemo puts it
        // before "::tv-sala".
        demoId = added.out.substr(0, added.out.find('\n'));
    }
    domila::test::TempContainer container;
    std::string demoId;
};

void expectSuccess(benchmark::State &state, const domila::test::ProcessResult &result)
{
    if (result.exitCode != 0)
        state.SkipWithError(result.err.c_str());
}

void devicesOnTheDemo(benchmark::State &state)
{
    DemoHome home;
    for (auto _ : state)
        expectSuccess(state, runProcess(DOMILACTL_PATH, {"devices", "--json"}));
}
BENCHMARK(devicesOnTheDemo)->Unit(benchmark::kMillisecond)->UseRealTime();

void sendToTheDemo(benchmark::State &state)
{
    DemoHome home;
    bool on = false;
    for (auto _ : state) {
        on = !on;
        expectSuccess(state, runProcess(DOMILACTL_PATH, {"send", home.demoId + "::tv-sala", "tv", on ? R"({"power":true})" : R"({"power":false})"}));
    }
}
BENCHMARK(sendToTheDemo)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
