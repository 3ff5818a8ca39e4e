// The whole program, with a stand-in for the game, under the headless host: from the intro
// screen to the finish screen through the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_stub.h"
#include "main.h"
#include "support/headless_run.h"

namespace {

std::vector<std::filesystem::path> FIXTURE() {
    std::string Dir = std::string(ZUMBRAK_BINARY_DIR) + "/tests/data/basic/";
    return {Dir + "zumbrak.bin", Dir + "sound.bin"};
}

// Each page takes about a second to come and go.
const std::string ExitAtOnce =
    std::string("at 6 shot intro\n") + support::WaitForMenu + "+0 tap Up\n+500 tap Space\n";

// Splits at each newline and keeps empty lines between; a newline at the very end adds no extra
// line. A '\r' stays on its line, which the score table check relies on.
std::vector<std::string> LINES(const std::string& Text) {
    std::vector<std::string> Lines;
    size_t Start = 0;
    for (size_t End; (End = Text.find('\n', Start)) != std::string::npos; Start = End + 1)
        Lines.push_back(Text.substr(Start, End - Start));
    if (Start < Text.size()) Lines.push_back(Text.substr(Start));
    return Lines;
}

class Program : public ::testing::Test {
  protected:
    void SetUp() override {
        // PLAY_GAME takes the number of calls recorded so far as its index into Scores. One entry
        // left from an earlier test would make the first game return Scores[1].
        stub::MonsterIqs.clear();
        stub::Scores.clear();
    }
    support::RunResult RUN(const std::string& Script,
                           std::map<std::string, std::string> Contents = {}) {
        support::RunPlan Plan;
        Plan.script = Script;
        Plan.until = 60;
        Plan.files = FIXTURE();
        Plan.contents = std::move(Contents);
        return support::run_in_process(MAIN, Plan);
    }
};

TEST_F(Program, ExitAfterTheLogoShutsDownCompletely) {
    // The settings file holds 7 and a stray byte behind it: the rewrite keeps the 7 alone.
    support::RunResult Run = RUN(ExitAtOnce, {{"zumbrak.cfg", std::string("\x07\x00\x2A", 3)}});
    EXPECT_EQ(Run.status, 0) << Run.errors;
    std::vector<std::string> Intro = LINES(Run.shot_text("intro"));
    ASSERT_GE(Intro.size(), 10u);
    EXPECT_EQ(Intro[0], "-=≡ Qorvent 1997 [Start] ≡=-");
    EXPECT_EQ(Intro[1], "■ File: MAIN");
    EXPECT_EQ(Intro[4], "┌┬───────────────────────┐");
    EXPECT_EQ(Intro[9], "■ Running: zumbrak");
    // The explicit length 2 keeps the zero byte, which would otherwise end the literal after the
    // 7.
    EXPECT_EQ(Run.file("zumbrak.cfg"), std::string("\x07\x00", 2));

    std::vector<std::string> Finish = LINES(Run.final_text());
    ASSERT_GE(Finish.size(), 3u);
    EXPECT_EQ(Finish[0].substr(0, Finish[0].find("  ")), "-=≡ Qorvent 1997 [Finish] ≡=-");
    // Both labels take 11 bytes, as the square is three bytes in UTF-8. Searching from byte 10
    // steps over the double space inside the "End:" label, so the cut falls behind the value.
    std::string Start = Finish[1].substr(0, Finish[1].find("  ", 10));
    std::string End = Finish[2].substr(0, Finish[2].find("  ", 10));
    EXPECT_EQ(Start.substr(std::string("■ Start: ").size()),
              End.substr(std::string("■ End:   ").size()))
        << "the free memory is the same at the end";
    EXPECT_EQ(Run.final_text().find("Vymente"), std::string::npos);

    std::vector<support::Tone> Tones = Run.speaker();
    // Keeps the unsigned index size() - 8 below from wrapping round.
    ASSERT_GE(Tones.size(), 8u);
    const double Falling[] = {1500, 1250, 1000, 750};
    for (int I = 0; I < 4; I++) {
        // The last eight log entries are four pairs of a tone and a silence: I = 0 reads the
        // entries 8 and 7 from the end, I = 3 the last two.
        EXPECT_NEAR(Tones[Tones.size() - 8 + 2 * I].hertz, Falling[I], 1);
        EXPECT_EQ(Tones[Tones.size() - 7 + 2 * I].hertz, 0);
    }
}

TEST_F(Program, MonsterIntelligenceStaysForEveryGameAndTheTableViewHasScoreZero) {
    // The first game returns 50 and the second 0, one score that enters the table and one that
    // must not.
    stub::Scores = {50, 0};
    std::string Script = support::WaitForMenu;
    // The menu reopens on the entry last chosen, so each move counts from there: one Up leads from
    // Monster IQ back to play, five Downs from play to the high scores, and one more to Exit.
    Script += "+0 tap Down\n" // Monster IQ
              "+500 tap Space\n"
              "at 2000 tap Down\n" // Monster IQ 100
              "+500 tap Space\n"
              "at 4500 tap Up\n" // Play ZuMbRaK
              "+500 tap Space\n"
              "at 6500 type \"Ann\"\n" // 50 makes the table
              "+700 tap Enter\n"
              "at 9000 tap Space\n" // Play again, 0 does not
              "at 10500 tap Enter\n"
              "at 12000 tap Down\n" // View high scores
              "+200 tap Down\n"
              "+200 tap Down\n"
              "+200 tap Down\n"
              "+200 tap Down\n"
              "+400 tap Space\n"
              "at 14500 tap Enter\n"
              "at 16000 tap Down\n" // Exit
              "+500 tap Space\n";
    support::RunResult Run = RUN(Script);
    EXPECT_EQ(Run.status, 0) << Run.errors;
    // The intelligence is chosen once but two games are played, so two entries of 1 show that the
    // choice outlives the first game.
    EXPECT_EQ(stub::MonsterIqs, (std::vector<int16_t>{1, 1}));
    std::vector<std::string> Table = LINES(Run.file("top10.hs"));
    ASSERT_EQ(Table.size(), 10u);
    // The run is given no top10.hs, so the other nine rows come from the program itself, and 50
    // lands in sixth place among them.
    EXPECT_EQ(Table[5], "0050 Ann\r");
    for (const std::string& Line : Table) EXPECT_NE(Line.substr(0, 5), "0000 ") << "no entry for 0";
    EXPECT_NE(Run.final_text().find("[Finish]"), std::string::npos);
    EXPECT_EQ(Run.final_text().find("Vymente"), std::string::npos);
}

} // namespace
