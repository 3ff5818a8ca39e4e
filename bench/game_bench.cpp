// Virtual seconds per host second for the whole game under the headless host: the menu,
// then two minutes of play with the figure steered at random, immortal and with the
// clock stopped, so that the play goes on until the run is stopped.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "host/headless/host.h"
#include "host/headless/runner.h"
#include "main.h"
#include "pc/costs.h"

namespace {

namespace fs = std::filesystem;

constexpr double VirtualSeconds = 120;

std::string PLAY_SCRIPT() {
    std::string Script = "at 7000 tap Space\nat 9500 type \"qxvoz\"\nat 10500 type \"qxtiker\"\n";
    const char* const Arrows[] = {"Left", "Right", "Up", "Down"};
    uint32_t Dice = 1;
    for (int At = 12000; At < VirtualSeconds * 1000; At += 700 + int(Dice % 700)) {
        Dice = Dice * 1103515245u + 12345u;
        Script += "at " + std::to_string(At) + " hold " + Arrows[(Dice >> 8) % 4] + " " +
                  std::to_string(100 + (Dice >> 12) % 700) + "\n";
    }
    return Script;
}

void BM_Game(benchmark::State& State) {
    fs::path Folder = fs::temp_directory_path() / "zumbrak-bench-game";
    fs::create_directories(Folder);
    fs::path Previous = fs::current_path();
    std::FILE* Null = std::fopen("/dev/null", "w");
    headless::Run Run;
    Run.script = PLAY_SCRIPT();
    Run.out_dir = Folder / "out";
    Run.epoch = 852076800;
    Run.until_seconds = VirtualSeconds;
    Run.arguments = {"zumbrak"};
    Run.output = Null;
    Run.errors = Null;
    double Played = 0;
    for (auto _ : State) {
        State.PauseTiming();
        fs::current_path(Previous);
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        for (const char* Name : {"zumbrak.bin", "sound.bin"})
            fs::copy_file(fs::path(ZUMBRAK_GAME_DIR) / Name, Folder / Name);
        fs::current_path(Folder);
        State.ResumeTiming();
        if (headless::run_program(MAIN, Run) != headless::StatusStopped)
            State.SkipWithError("the game ended before the run was stopped");
        Played += VirtualSeconds;
    }
    fs::current_path(Previous);
    std::fclose(Null);
    State.counters["virtual_s_per_s"] = benchmark::Counter(Played, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Game)->Unit(benchmark::kMillisecond);

} // namespace
