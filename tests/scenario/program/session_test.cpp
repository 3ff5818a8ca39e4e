// A whole session of the real program in zumbrak-headless: a game with a pause, a cheat
// and a name for the table, the speed set, the help read; then the finish screen.
#include <gtest/gtest.h>

#include <string>

#include "support/headless_run.h"

namespace {

TEST(Session, EverythingTakenIsGivenBackByTheFinishScreen) {
    if (!support::headless_available()) GTEST_SKIP() << "zumbrak-headless is not built";
    support::RunPlan Plan;
    Plan.files = {support::game_file("zumbrak.bin"), support::game_file("sound.bin")};
    std::string Table;
    for (int I = 0; I < 10; I++) Table += "0000 Nikto\r\n";
    Plan.contents = {{"top10.hs", Table}};
    Plan.time = 1000000000;
    Plan.until = 60;
    Plan.script = std::string(support::WaitForMenu) +
                  "+0 tap Space\n"            // Play ZuMbRaK
                  "at 3000 hold Right 1200\n" // the disks right of the start
                  "at 5000 tap Pause\n"
                  "at 6500 tap Pause\n"
                  "at 8000 type \"QXHUE\"\n"
                  "at 10000 tap Esc\n"
                  "at 12500 type \"Eva\"\n"
                  "+600 tap Enter\n"
                  "at 16000 tap Down\n" // Game speed
                  "+300 tap Down\n"
                  "+300 tap Space\n"
                  "at 19000 hold Right 500\n"
                  "at 20500 tap Space\n"
                  "at 23000 tap Down\n" // Help
                  "+300 tap Down\n"
                  "+300 tap Space\n"
                  "at 26500 hold Up 300\n"
                  "at 29000 tap Esc\n"
                  "at 32000 tap Down\n" // Exit
                  "+300 tap Down\n"
                  "+300 tap Space\n";
    support::RunResult Run = support::run_headless(Plan);
    ASSERT_EQ(Run.status, 0) << Run.errors;

    std::string Final = Run.final_text();
    size_t Start = Final.find("■ Start: ");
    size_t End = Final.find("■ End:   ");
    ASSERT_NE(Start, std::string::npos) << Final;
    ASSERT_NE(End, std::string::npos) << Final;
    auto NUMBER = [&](size_t At) {
        At += std::string("■ Start: ").size(); // both labels are as long
        return Final.substr(At, Final.find(' ', At) - At);
    };
    std::string StartFree = NUMBER(Start);
    std::string EndFree = NUMBER(End);
    EXPECT_EQ(StartFree, EndFree);
    EXPECT_EQ(Final.find("Vymente"), std::string::npos);

    std::string First = Run.file("top10.hs").substr(0, Run.file("top10.hs").find("\r\n"));
    EXPECT_NE(First.substr(0, 5), "0000 ") << "the game scored";
    EXPECT_EQ(First.substr(4), " Eva");

    std::string Settings = Run.file("zumbrak.cfg");
    ASSERT_EQ(Settings.size(), 2u);
    EXPECT_GE(uint8_t(Settings[0]), 8);
    EXPECT_LE(uint8_t(Settings[0]), 12) << "about 20 steps a second for half a second";
    EXPECT_EQ(Settings[1], 0);
}

} // namespace
