// Virtual seconds per host second for a program that busy-waits on memory a handler
// writes, as the game's loops do, with the timer ticking (and a scripted key now and then).
#include <benchmark/benchmark.h>

#include <string>

#include "host/headless/runner.h"
#include "pc/machine.h"

namespace {

constexpr uint32_t VirtualSeconds = 20;

int BusyWait(int, char**) {
    uint32_t ticks = uint32_t(VirtualSeconds * pc::cost::ClocksPerSecond / pc::cost::ClocksPerTick);
    while (pc::bios_peekl(pc::BiosTickCount) < ticks) pc::spend(pc::cost::SharedRead);
    return 0;
}

void BM_BusyWait(benchmark::State& state) {
    std::string script;
    for (int second = 0; second < int(VirtualSeconds); second++)
        script += "at " + std::to_string(second * 1000 + 500) + " tap Space\n";
    std::FILE* null = std::fopen("/dev/null", "w");
    headless::Run run;
    run.script = script;
    run.out_dir = std::filesystem::temp_directory_path() / "zumbrak-bench";
    run.arguments = {"bench"};
    run.output = null;
    run.errors = null;
    double virtual_seconds = 0;
    for (auto _ : state) {
        headless::run_program(BusyWait, run);
        virtual_seconds += VirtualSeconds;
    }
    std::fclose(null);
    state.counters["virtual_s_per_s"] =
        benchmark::Counter(virtual_seconds, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_BusyWait)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
