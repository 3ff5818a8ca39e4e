#include <algorithm>

#include "game_run.h"

namespace {

using namespace game_scenario;

// Space on the main menu plays, and the frames begin about 0.8 s later with the player
// walking left into the wall beside its start cell. The times of the lines after it count
// from the menu.
const std::string StartPlay = std::string(support::WaitForMenu) + "+0 tap Space\n";

// A moment of the speaker log, given in microseconds after the main menu came up (a run
// that never showed the menu fails the test here).
uint64_t AFTER_MENU(const support::RunResult& Run, uint64_t Microseconds) {
    return Run.waits_met().at(1) + Microseconds;
}

#define NEED_RUNNER()                                                                              \
    if (!support::headless_available()) GTEST_SKIP() << "zumbrak-headless is not built"

TEST(Game, FiveSectorsWithTheNextSectorCodeReachTheEnding) {
    NEED_RUNNER();
    std::string Script = StartPlay;
    for (int Sector = 0; Sector < 5; Sector++) {
        Script += "at " + std::to_string(2000 + 3500 * Sector) + " type \"qxnekt\"\n";
    }
    // The ending: the logo, then the ending picture waits for a key on the console.
    Script += "at 24000 shot ending\n+200 tap Space\n" + LEAVE(29000);
    support::RunResult Run = support::run_headless(GAME(Script));
    ASSERT_EQ(Run.status, 0) << Run.errors;
    std::vector<support::Tone> Log = Run.speaker();
    EXPECT_EQ(FIND_TONES(Log, {1000.0, 50.0}, 11000).size(), 5u) << "a jingle per sector";
    EXPECT_NE(Run.file("zumbrak.end").find("QXNEKT"), std::string::npos);
    EXPECT_NE(Run.final_text(), "");
}

// Two disks lie just right of the player's start; Esc goes before the key is reached.
struct EscCase {
    int16_t Iq;
    const char* Line;
};

class EscWithScore : public testing::TestWithParam<EscCase> {};

TEST_P(EscWithScore, EndsTheGameAndTheScoreGoesToTheTable) {
    NEED_RUNNER();
    // "Monster IQ" is the main menu's second entry, "Monster IQ 100" the IQ menu's second;
    // the main menu then opens on "Monster IQ" and Up goes back to "Play ZuMbRaK".
    int T = 0;
    std::string Script = support::WaitForMenu;
    if (GetParam().Iq == 1) {
        Script += "+0 tap Down\n+300 tap Space\nwait still 1000\n"
                  "+0 tap Down\n+300 tap Space\nwait still 1000\n+0 tap Up\n";
        T = 500;
    }
    auto AT = [&](int Ms) { return "at " + std::to_string(T + Ms) + " "; };
    Script += AT(0) + "tap Space\n" + AT(2000) + "hold Right 300\n" + AT(2600) + "tap Esc\n";
    Script += LEAVE(T + 5000, "ab");
    support::RunResult Run = support::run_headless(GAME(Script));
    ASSERT_EQ(Run.status, 0) << Run.errors;
    std::string Table = Run.file("top10.hs");
    EXPECT_EQ(Table.substr(0, Table.find('\r')), GetParam().Line) << Table;
}

INSTANTIATE_TEST_SUITE_P(MonsterIq, EscWithScore,
                         testing::Values(EscCase{0, "0002 ab"}, EscCase{1, "0004 ab"}));

TEST(Game, ClockRunsOutFourTimesAndTheLastLifeEndsTheGame) {
    NEED_RUNNER();
    std::string Script = StartPlay;
    Script += "at 1500 tap M\n";
    for (int T = 2; T <= 92; T++)
        Script += "at " + std::to_string(T * 1000) + " shot t" + std::to_string(T) + "\n";
    Script += LEAVE(93000);
    support::RunResult Run = support::run_headless(GAME(Script, 130));
    ASSERT_EQ(Run.status, 0) << "the game must have ended for the menu's Exit: " << Run.errors;
    std::vector<support::Tone> Log = Run.speaker();
    // The time-out sound starts with 600 Hz, then its base of 100 Hz.
    std::vector<uint64_t> TimeOuts = FIND_TONES(Log, {600.2, 100.0}, 2500);
    ASSERT_EQ(TimeOuts.size(), 4u);
    // The clock restarts at 050 each time: 51 values shown, each click 40 frames apart.
    std::vector<uint64_t> Clicks = CLOCK_CLICKS(Log);
    for (size_t I = 0; I + 1 < TimeOuts.size(); I++) {
        int Between = 0;
        for (uint64_t Click : Clicks) Between += Click > TimeOuts[I] && Click < TimeOuts[I + 1];
        EXPECT_EQ(Between, 51) << "after time-out " << I + 1;
    }
    double First = TimeOuts[1] - TimeOuts[0], Last = TimeOuts[3] - TimeOuts[2];
    EXPECT_NEAR(Last / First, 1.0, 0.01);
    // The icons go from the right; the shot a second or more after each time-out shows it.
    render::Image Start = Run.shot("t2");
    const int IconX[3] = {302, 286, 270};
    for (int Lost = 1; Lost <= 3; Lost++) {
        int Second = int((TimeOuts[Lost - 1] - AFTER_MENU(Run, 0)) / 1000000) + 2;
        render::Image After = Run.shot("t" + std::to_string(Second));
        ASSERT_EQ(After.width, 320) << "shot t" << Second;
        for (int I = 0; I < 3; I++) {
            bool Present = SAME_AREA(Start, After, IconX[I], 184, 15, 13);
            EXPECT_EQ(Present, I >= Lost) << "icon at x " << IconX[I] << " after " << Lost;
        }
    }
}

// Sector 0 with the exit between the player and the key: the player walks left onto it.
const std::vector<std::string> ExitFirst = {
    "######################",
    "#E.P..K.....C........#",
};

TEST(Game, ExitMessageStaysOnTheExitAndGoesWhenThePlayerStepsOff) {
    NEED_RUNNER();
    std::string Script = StartPlay;
    Script += "at 500 shot before\nat 3000 shot shown\nat 6000 shot still\n"
              "at 6200 tap Right\nat 6600 shot gone\n";
    Script += "at 7000 type \"qxquit\"\n";
    support::RunResult Run =
        support::run_headless(GAME(Script, 30, ARCHIVE_WITH_SECTOR0(ExitFirst)));
    render::Image Before = Run.shot("before");
    EXPECT_FALSE(SAME_AREA(Before, Run.shot("shown"), 100, 1, 100, 11));
    EXPECT_TRUE(SAME_AREA(Run.shot("shown"), Run.shot("still"), 100, 1, 100, 11))
        << "over 300 frames, but the player stands on the exit";
    EXPECT_TRUE(SAME_AREA(Before, Run.shot("gone"), 100, 1, 100, 11));
    EXPECT_EQ(Run.status, 0);
}

TEST(Game, ExitMessageGoesAbout300FramesAfterItCame) {
    NEED_RUNNER();
    // The player runs right over the exit about 2.3 s after Space; 300 frames are about 3 s.
    std::string Script = StartPlay;
    Script += "at 500 shot before\nat 1500 press Right\nat 1600 release Right\n"
              "at 4500 shot on\nat 6000 shot off\n";
    Script += "at 7000 type \"qxquit\"\n";
    std::vector<std::string> Map = {"######################", "#P.E..K.....C........#"};
    support::RunResult Run = support::run_headless(GAME(Script, 30, ARCHIVE_WITH_SECTOR0(Map)));
    EXPECT_FALSE(SAME_AREA(Run.shot("before"), Run.shot("on"), 100, 1, 100, 11));
    EXPECT_TRUE(SAME_AREA(Run.shot("before"), Run.shot("off"), 100, 1, 100, 11));
}

TEST(Game, FastExitWithTheExitMessageShown) {
    NEED_RUNNER();
    std::string Script = StartPlay;
    Script += "at 3000 type \"qxquit\"\n";
    support::RunResult Run =
        support::run_headless(GAME(Script, 30, ARCHIVE_WITH_SECTOR0(ExitFirst)));
    EXPECT_EQ(Run.status, 0);
    EXPECT_EQ(Run.output, "\u2261 Fast exit [CHEAT CODE]\n");
    EXPECT_EQ(Run.file("zumbrak.cfg"), SETTINGS(0)) << "nothing is saved";
    EXPECT_NE(Run.final_text(), "") << "text mode";
}

TEST(Game, HoldingMFreezesTheGameAndShowsTheMusicState) {
    NEED_RUNNER();
    std::string Script = StartPlay;
    Script += "at 1900 shot before\nat 2000 tap Right\nat 2300 hold M 2000\n"
              "at 3000 shot held1\nat 4000 shot held2\nat 5000 shot after\n";
    Script += "at 6000 type \"qxquit\"\n";
    support::RunResult Run = support::run_headless(GAME(Script, 30));
    render::Image Before = Run.shot("before"), Held1 = Run.shot("held1"), Held2 = Run.shot("held2"),
                  After = Run.shot("after");
    ASSERT_EQ(Held1.width, 320);
    EXPECT_EQ(Held1.pixels, Held2.pixels) << "nothing moves while M is held";
    EXPECT_FALSE(SAME_AREA(Before, Held1, 120, 1, 60, 11)) << "Music OFF";
    EXPECT_TRUE(SAME_AREA(Before, After, 120, 1, 60, 11));
    EXPECT_NE(Held2.pixels, After.pixels) << "the game goes on after M";
    // No notes while the music is off.
    std::vector<support::Tone> Log = Run.speaker();
    int Notes = 0;
    for (const support::Tone& T : Log)
        Notes += T.microseconds > AFTER_MENU(Run, 2400000) &&
                 T.microseconds < AFTER_MENU(Run, 4200000) && T.hertz > 0;
    EXPECT_EQ(Notes, 0);
}

// Num Lock sends the Pause key's make code and pauses the same way.
class PauseKey : public testing::TestWithParam<const char*> {};

TEST_P(PauseKey, DimsHoldsAndResumesWithItsJingles) {
    NEED_RUNNER();
    std::string Script = StartPlay;
    Script += "at 2000 tap Right\nat 2200 shot before\nat 2300 tap " + std::string(GetParam()) +
              "\nat 3500 shot paused1\nat 4500 shot paused2\nat 5000 tap " + GetParam() +
              "\nat 6500 shot after\n";
    Script += "at 7000 type \"qxquit\"\n";
    support::RunResult Run = support::run_headless(GAME(Script, 30));
    render::Image Before = Run.shot("before"), Paused1 = Run.shot("paused1"),
                  Paused2 = Run.shot("paused2"), After = Run.shot("after");
    ASSERT_EQ(Paused1.width, 320);
    EXPECT_GT(BRIGHTEST(Before), 101);
    EXPECT_LE(BRIGHTEST(Paused1), 101) << "dimmed to DAC level 25";
    EXPECT_EQ(Paused1.pixels, Paused2.pixels);
    EXPECT_EQ(BRIGHTEST(After), BRIGHTEST(Before));
    EXPECT_NE(After.pixels, Paused2.pixels) << "the game goes on";
    std::vector<support::Tone> Log = Run.speaker();
    std::vector<uint64_t> Falling = FIND_TONES(Log, {1000.2, 0.0, 1802.4}, 4000);
    // The falling jingle ends with the chirps of 200 Hz as well; the rising one begins there.
    std::vector<uint64_t> Rising = FIND_TONES(Log, {200.0, 0.0, 1000.2}, 8000);
    std::erase_if(Rising, [&](uint64_t T) { return T < AFTER_MENU(Run, 4000000); });
    ASSERT_FALSE(Falling.empty());
    ASSERT_FALSE(Rising.empty());
    EXPECT_GT(Falling.front(), AFTER_MENU(Run, 2300000));
    EXPECT_LT(Falling.front(), AFTER_MENU(Run, 2500000));
    EXPECT_GT(Rising.front(), AFTER_MENU(Run, 5000000));
    EXPECT_LT(Rising.front(), AFTER_MENU(Run, 5200000));
}

INSTANTIATE_TEST_SUITE_P(Keys, PauseKey, testing::Values("Pause", "NumLock"));

// The music's notes: tones that begin as a timer tick runs, at a frequency of the melody.
std::vector<support::Tone> MUSIC_NOTES(const std::vector<support::Tone>& Log,
                                       const std::vector<double>& Melody) {
    const double TickMicroseconds = 65536 * 1e6 / 1193182;
    std::vector<support::Tone> Notes;
    for (const support::Tone& T : Log) {
        double SinceTick = std::fmod(double(T.microseconds), TickMicroseconds);
        bool InMelody = std::any_of(Melody.begin(), Melody.end(),
                                    [&](double Hertz) { return NEAR(T.hertz, Hertz); });
        if (InMelody && SinceTick < 10) Notes.push_back(T);
    }
    return Notes;
}

// M mutes the music and M again brings it back at the note where it stopped: the notes
// heard over the whole run are the melody's in order, with none while it is off.
TEST(Game, MMutesTheMusicAndASecondMResumesItWhereItStopped) {
    NEED_RUNNER();
    std::string Script = StartPlay;
    Script += "at 2500 tap M\nat 4500 tap M\nat 6500 type \"qxquit\"\n";
    support::RunResult Run = support::run_headless(GAME(Script, 30));
    std::string Words = READ_FILE(FIXTURE("sound.bin"));
    std::vector<double> Melody; // the notes that sound, rests left out
    for (size_t I = 0; I + 1 < Words.size(); I += 2) {
        int Hertz = int16_t(uint8_t(Words[I]) | uint8_t(Words[I + 1]) << 8) / 2;
        if (Hertz > 18) Melody.push_back(1193182.0 / (1193180 / Hertz));
    }
    ASSERT_FALSE(Melody.empty());
    std::vector<support::Tone> Notes = MUSIC_NOTES(Run.speaker(), Melody);
    ASSERT_GT(Notes.size(), Melody.size());
    for (size_t I = 0; I < Notes.size(); I++)
        EXPECT_TRUE(NEAR(Notes[I].hertz, Melody[I % Melody.size()])) << I;
    int Muted = 0, Resumed = 0;
    for (const support::Tone& T : Notes) {
        Muted +=
            T.microseconds > AFTER_MENU(Run, 2600000) && T.microseconds < AFTER_MENU(Run, 4500000);
        Resumed +=
            T.microseconds > AFTER_MENU(Run, 4600000) && T.microseconds < AFTER_MENU(Run, 6500000);
    }
    EXPECT_EQ(Muted, 0);
    EXPECT_GT(Resumed, 10);
}

} // namespace
