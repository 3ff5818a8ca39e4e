// zumbrak-headless itself, running the game on the basic fixture's data.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/headless_run.h"

namespace {

using support::RunPlan;
using support::RunResult;

// The common plan: both data files, a fixed calendar so that runs can repeat, and a limit of 15 s
// that a test may change afterwards.
RunPlan GameRun(const std::string& script) {
    RunPlan plan{.script = script};
    plan.files = {support::fixture_file("basic", "zumbrak.bin"),
                  support::fixture_file("basic", "sound.bin")};
    plan.time = 852076800;
    plan.until = 15;
    return plan;
}

std::vector<std::string> names_in(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before two lists are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Program, SameScriptTwiceGivesTheSameFiles) {
    if (!support::headless_available()) GTEST_SKIP() << "zumbrak-headless is not built";
    // The plus times count from the line before, and the first of them from the moment the menu is
    // seen: Down is tapped 200 ms after that and held from 500 ms on. The script thus holds
    // however long the start-up takes.
    std::string script = std::string("at 300 shot start\n") + support::WaitForMenu +
                         "+0 shot menu\n"
                         "+200 tap Down\n"
                         "+300 hold Down 700\n"
                         "+1000 type \"Ab 1\"\n"
                         "+1000 shot later\n";
    RunResult first = support::run_headless(GameRun(script));
    RunResult second = support::run_headless(GameRun(script));
    // The status is compared between the runs only; which one it is does not matter here.
    EXPECT_EQ(first.status, second.status);
    EXPECT_EQ(first.output, second.output);
    std::vector<std::string> names = names_in(first.out);
    EXPECT_EQ(names, names_in(second.out));
    // Two runs that wrote nothing would agree as well, so the captures and the log must be there
    // by name.
    for (const char* expected : {"start.png", "menu.png", "later.png", "speaker.log"})
        EXPECT_EQ(std::count(names.begin(), names.end(), expected), 1) << expected;
    // Whole files are compared byte for byte, the PNG pictures included.
    for (const std::string& name : names)
        EXPECT_EQ(RunResult::file_text(first.out / name), RunResult::file_text(second.out / name))
            << name;
    EXPECT_FALSE(first.speaker().empty());
}

TEST(Program, ScriptNotUnderstoodStopsWithStatusTwo) {
    if (!support::headless_available()) GTEST_SKIP() << "zumbrak-headless is not built";
    // The first line is valid, yet nothing runs: the script is read to its end before the game
    // starts, hence no speaker log and no output.
    RunResult run = support::run_headless(GameRun("at 100 tap Enter\nat 200 wiggle\n"));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("script line 2 not understood: at 200 wiggle"), std::string::npos)
        << run.errors;
    EXPECT_FALSE(std::filesystem::exists(run.out / "speaker.log"));
    EXPECT_EQ(run.output, "");
}

TEST(Program, UntilStopsTheGameWithStatusThree) {
    if (!support::headless_available()) GTEST_SKIP() << "zumbrak-headless is not built";
    RunPlan plan = GameRun("");
    // Replaces the 15 s of GameRun; the message gives the time with three decimals.
    plan.until = 1.5;
    RunResult run = support::run_headless(plan);
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.errors.find("stopped at 1.500 s"), std::string::npos) << run.errors;
    // A run cut short still leaves its log, unlike one refused for its script.
    EXPECT_TRUE(std::filesystem::exists(run.out / "speaker.log"));
}

// Without its music the game stops on the error screen, waits for a key and ends with
// status 0; the report stays readable in final.txt.
TEST(Program, FatalReportShowsInTheFinalText) {
    if (!support::headless_available()) GTEST_SKIP() << "zumbrak-headless is not built";
    // Built without GameRun, so the basic fixture's files are not asked for. The wait ties the key
    // to the report being on the screen, so it cannot come too early.
    RunPlan plan{.script = "wait text \"Hardware or software error\"\n+0 tap Space\n"};
    // Only an upper bound: a game that ignored the key would be stopped here with status 3 and
    // fail the next check.
    plan.until = 30;
    RunResult run = support::run_headless(plan);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.final_text().find("Chyba pri otvoren\u00ed s\u00faboru 'sound.bin' !"),
              std::string::npos)
        << run.final_text();
}

} // namespace
