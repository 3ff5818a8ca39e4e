// Inputs per host second through one fuzz target, as libFuzzer drives it: the target's
// set-up once, then its test of one input for each seed of the repository in turn. Built
// once for each target named in CMakeLists.txt; in the fuzz build (clang, the
// sanitizers, coverage) it measures what the fuzz run gets.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

namespace {

std::vector<std::string> SEEDS() {
    std::vector<std::string> Seeds;
    for (const auto& Entry : std::filesystem::directory_iterator(FUZZ_SEEDS)) {
        std::ifstream In(Entry.path(), std::ios::binary);
        Seeds.emplace_back(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    }
    return Seeds;
}

void BM_FuzzInput(benchmark::State& State) {
    static const std::vector<std::string> Seeds = SEEDS();
    static const int Initialised = LLVMFuzzerInitialize(nullptr, nullptr);
    benchmark::DoNotOptimize(Initialised);
    size_t Next = 0;
    for (auto _ : State) {
        const std::string& Seed = Seeds[Next++ % Seeds.size()];
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(Seed.data()), Seed.size());
    }
    State.counters["inputs_per_s"] =
        benchmark::Counter(double(State.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_FuzzInput)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

BENCHMARK_MAIN();
