// The soak: the whole program driven by seeded random keys, run after run in one folder
// (the table, the settings and the ending file carry over), until the runs add up to the
// virtual time asked for. Every run must end through "Exit" with the finish screen finding
// the memory equal; a run still going after 20 minutes of the program's own time hangs. The
// game speed carries over too, and it takes its milliseconds of every timer tick from the
// program. Any run can set any speed on the speed page (a held arrow moves it 20 a second),
// so every run has the time that 20 minutes take at the slowest speed.
//
//   ZUMBRAK_SOAK_SECONDS   virtual seconds in all (default 300; 3600 for the full soak)
//   ZUMBRAK_SOAK_SEED      the generator's seed (default 1997)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "support/headless_run.h"

namespace {

double SETTING(const char* Name, double Default) {
    const char* Value = std::getenv(Name);
    return Value && *Value ? std::atof(Value) : Default;
}

// Keys of every page: the menus' arrows and Space, the game's arrows, Pause, M and Esc,
// the name entry's letters, Backspace and Enter, and the cheat codes but the fast exit.
const char* const Taps[] = {"Up",    "Up",  "Down",      "Down",  "Space", "Space",
                            "Space", "Esc", "Enter",     "Enter", "Left",  "Right",
                            "Pause", "M",   "Backspace", "A",     "Z",     "7"};
const char* const Holds[] = {"Left", "Right", "Up", "Down"};
const char* const Cheats[] = {"qxvoz", "qxnekt", "qxwall", "qxtiker", "qxhue", "qxhi", "qxlows"};

std::string SCRIPT(std::mt19937& Dice, int Seconds) {
    std::string Script = "at 5000 tap Space\n";
    int Milliseconds = 5000;
    while (Milliseconds < Seconds * 1000) {
        int Gap = 100 + int(Dice() % 900);
        Milliseconds += Gap;
        Script += "+" + std::to_string(Gap);
        switch (Dice() % 8) {
        case 0:
        case 1: {
            int Length = 100 + int(Dice() % 1500);
            Script += " hold " + std::string(Holds[Dice() % 4]) + " " + std::to_string(Length);
            break;
        }
        case 2:
            if (Dice() % 4 == 0) {
                Script += " type \"" + std::string(Cheats[Dice() % 7]) + "\"";
                break;
            }
            [[fallthrough]];
        default: Script += " tap " + std::string(Taps[Dice() % std::size(Taps)]); break;
        }
        Script += "\n";
    }
    return Script;
}

constexpr double HangSeconds = 1200;

// The game speed that a settings file holds; 0 without one.
int SPEED(const std::map<std::string, std::string>& Kept) {
    auto Settings = Kept.find("zumbrak.cfg");
    if (Settings == Kept.end() || Settings->second.size() < 2) return 0;
    return int16_t(uint8_t(Settings->second[0]) | uint8_t(Settings->second[1]) << 8);
}

// How many times longer the program takes at a game speed: the tick's wait holds it for
// that many ms (0 to 100) of every 54.925 ms, and a tick that falls due during the wait is
// dropped, so above one tick the wait takes that much of every two.
double SLOWDOWN(int Speed) {
    const double TickMilliseconds = 65536.0 * 1000 / 1193182;
    double Wait = std::clamp(Speed, 0, 100);
    double Period = TickMilliseconds * (std::floor(Wait / TickMilliseconds) + 1);
    return Period / (Period - Wait);
}

// The most that any game speed slows the program: at 54 the wait leaves it 0.9 ms a tick.
double SLOWEST() {
    double Most = 1;
    for (int Speed = 0; Speed <= 100; Speed++) Most = std::max(Most, SLOWDOWN(Speed));
    return Most;
}

// The last change of the speaker: the music sounds on every tick, so it is the run's end
// within a tick.
double RUN_SECONDS(const support::RunResult& Run) {
    std::vector<support::Tone> Tones = Run.speaker();
    return Tones.empty() ? 0 : double(Tones.back().microseconds) / 1e6;
}

TEST(Soak, RandomKeysRunAfterRunEndThroughExitWithTheMemoryEqual) {
    if (!support::headless_available()) GTEST_SKIP() << "zumbrak-headless is not built";
    double Total = SETTING("ZUMBRAK_SOAK_SECONDS", 300);
    std::mt19937 Dice(unsigned(SETTING("ZUMBRAK_SOAK_SEED", 1997)));
    std::map<std::string, std::string> Kept;
    double Done = 0;
    int Runs = 0, Slowest = 0;
    const int Limit = int(HangSeconds * SLOWEST());
    while (Done < Total) {
        support::RunPlan Plan;
        int Speed = SPEED(Kept);
        Slowest = std::max(Slowest, Speed);
        // The last picture of a run that hangs, for its report.
        Plan.script =
            SCRIPT(Dice, Limit - 10) + "at " + std::to_string(Limit - 1) + "000 shot last\n";
        Plan.time = 852076800 + Runs * 3600;
        Plan.until = Limit;
        Plan.files = {support::game_file("zumbrak.bin"), support::game_file("sound.bin")};
        Plan.contents = Kept;
        support::RunResult Run = support::run_headless(Plan);
        std::string Final = Run.final_text();
        ASSERT_EQ(Run.status, 0) << "run " << Runs << " at game speed " << Speed << ": "
                                 << Run.errors << "\n"
                                 << Final;
        size_t Start = Final.find("Start: "), End = Final.find("End:   ");
        ASSERT_NE(Start, std::string::npos)
            << "run " << Runs << " did not reach the finish screen\n"
            << Final;
        ASSERT_NE(End, std::string::npos) << Final;
        EXPECT_EQ(Final.substr(Start + 7, Final.find(' ', Start + 7) - Start - 7),
                  Final.substr(End + 7, Final.find(' ', End + 7) - End - 7))
            << "run " << Runs;
        EXPECT_EQ(Final.find("Hardware or software error"), std::string::npos) << Final;
        for (const char* Name : {"top10.hs", "zumbrak.cfg", "zumbrak.end"}) {
            std::string Bytes = Run.file(Name);
            if (!Bytes.empty()) Kept[Name] = Bytes;
        }
        Done += RUN_SECONDS(Run);
        Runs++;
    }
    std::printf("soak: %d runs, %.1f virtual seconds, runs starting at game speeds up to %d\n",
                Runs, Done, Slowest);
    RecordProperty("runs", Runs);
    RecordProperty("virtual_seconds", int(Done));
}

} // namespace
