/*
 * Runs the background music and the pause sounds on a simulated machine and reads the result from
 * its speaker log. The music handler sits on the timer vector 1Ch and plays from a note buffer
 * while the test, as main flow, waits on the tick count. A fixture prepares the shared state, Load
 * fills the melody and Hook installs the handler, in that order. Some tests build a second machine
 * and then read that one's clock and log. Timing tests separate main-flow time from time spent in
 * the handler.
 */
#include <gtest/gtest.h>

#include <vector>

#include "machine/keyboard.h"
#include "machine/music.h"
#include "machine/pause.h"
#include "machine/timing.h"
#include "machine/vga.h"
#include "main.h"
#include "pc/machine.h"

namespace {

constexpr uint64_t Tick = pc::cost::ClocksPerTick;
constexpr double ClocksPerMs = pc::cost::ClocksPerSecond / 1000.0;

// What the speaker sounds for a requested frequency: the PIT divides 1,193,180 / f.
double Heard(unsigned Hertz) {
    // The inner division is an integer one, like the timer's divisor: 440 gives 2711 and is heard
    // as 440.13.
    return 1193182.0 / (1193180 / Hertz);
}

int OldVectorCalls = 0;
// Stands in for the previous timer handler, to count how often the music handler passes a tick on.
void CountingVector() {
    OldVectorCalls++;
}

class Music : public ::testing::Test {
  protected:
    void SetUp() override {
        RESET_GAME_STATE();
        // The fixture owns the buffer, so no file is loaded and nothing needs freeing.
        Notes.assign(NoteBufferLength, 0);
        SharedState.NoteBuffer = Notes.data();
        OldVectorCalls = 0;
    }
    void TearDown() override { RESET_GAME_STATE(); }
    void Load(std::initializer_list<int16_t> Words) {
        int I = 0;
        for (int16_t Word : Words) Notes[I++] = Word;
        // The end mark sends the player back to the start; NoteCount leaves it out.
        Notes[I] = -1;
        NoteCount = uint16_t(I);
    }
    void Hook() {
        // Saved before the vector changes. The other way round, the handler would find itself as
        // the old handler and call itself.
        SharedState.OldTimerVector = READ_VECTOR(0x1C);
        SET_VECTOR(0x1C, MUSIC_TICK);
    }
    // Busy-waits on the tick count, as the game's loops do, until the given tick is over.
    void RunThroughTick(uint64_t Ticks) {
        while (Machine.clock() < Ticks * Tick + Tick / 2) MUSIC_TICK_COUNT();
    }
    // The speaker's changes as (tick number, hertz).
    std::vector<std::pair<uint64_t, double>> Changes() const {
        std::vector<std::pair<uint64_t, double>> Result;
        for (const pc::SpeakerEvent& Event : Machine.speaker_log()) {
            // The integer division turns a moment into the number of the tick it falls in.
            Result.push_back({Event.clock / Tick, Event.hertz});
        }
        return Result;
    }
    // Main-flow milliseconds in every tick, measured over the given number of ticks.
    double MainMsPerTick(int Ticks) {
        // Starts and ends halfway between ticks, so the span holds whole ticks and neither edge
        // cuts through a handler.
        RunThroughTick(2);
        uint64_t Start = Machine.main_clock();
        RunThroughTick(2 + Ticks);
        return double(Machine.main_clock() - Start) / Ticks / ClocksPerMs;
    }

    pc::Machine Machine;
    std::vector<int16_t> Notes;
};

// Odd ticks take the next word, even ticks silence the speaker, and a word sounds at half its
// value: 2000 gives 1000 Hz on tick 1 and 880 gives 440 Hz on tick 5. Rests on ticks 3 and 7
// change nothing and leave no log entry.
TEST_F(Music, NotesAndRestsTakeATickEachWithASilentTickBetweenAndLoop) {
    Load({2000, 0, 880, 0});
    Hook();
    // After Hook, which would overwrite it with the machine's own vector.
    SharedState.OldTimerVector = CountingVector;
    RunThroughTick(10);
    const std::vector<std::pair<uint64_t, double>> Expected = {
        {1, Heard(1000)}, {2, 0}, {5, Heard(440)}, {6, 0}, {9, Heard(1000)}, {10, 0}};
    ASSERT_EQ(Changes().size(), Expected.size());
    for (size_t I = 0; I < Expected.size(); I++) {
        EXPECT_EQ(Changes()[I].first, Expected[I].first) << I;
        EXPECT_NEAR(Changes()[I].second, Expected[I].second, 0.01) << I;
    }
    EXPECT_EQ(MUSIC_TICK_COUNT(), 10);
    // Five words were taken on ticks 1, 3, 5, 7 and 9; the fifth is the first word again, so the
    // index stands at 1.
    EXPECT_EQ(MUSIC_NOTE_INDEX(), 1);
    EXPECT_EQ(OldVectorCalls, 10);
}

TEST_F(Music, PitchFactorMultipliesEveryNote) {
    struct Case {
        int16_t Factor;
        std::vector<double> Sounded;
    };
    // A word sounds at word * factor / 2, so 880 with factor 3 gives 1320 Hz. Factor 0 makes them
    // all rests.
    const Case Cases[] = {
        {0, {}},
        {1, {Heard(1000), Heard(440)}},
        {2, {Heard(2000), Heard(880)}},
        {3, {Heard(3000), Heard(1320)}},
    };
    for (const Case& Case : Cases) {
        SCOPED_TRACE(Case.Factor);
        pc::Machine Fresh;
        // Resets the shared state again, as the previous case left its index, tick count and
        // vector there.
        SetUp();
        Load({2000, 0, 880, 0});
        PitchFactor = Case.Factor;
        Hook();
        while (Fresh.clock() < 8 * Tick + Tick / 2) MUSIC_TICK_COUNT();
        std::vector<double> Sounded;
        for (const pc::SpeakerEvent& Event : Fresh.speaker_log()) {
            // Stops are skipped; what counts here is the pitch. Eight ticks are one pass through
            // the melody.
            if (Event.hertz != 0) Sounded.push_back(Event.hertz);
        }
        ASSERT_EQ(Sounded.size(), Case.Sounded.size());
        for (size_t I = 0; I < Sounded.size(); I++) EXPECT_NEAR(Sounded[I], Case.Sounded[I], 0.01);
    }
}

TEST_F(Music, MutingHoldsTheNoteIndexAndKeepsTheSpeakerSilent) {
    Load({2000, 0, 880, 0});
    // Points at the word 880, so a lost or advanced index would show as another pitch or a rest.
    NoteIndex = 2;
    SharedState.MusicMuted = 1;
    Hook();
    RunThroughTick(6);
    EXPECT_TRUE(Changes().empty());
    EXPECT_EQ(MUSIC_NOTE_INDEX(), 2);
    SharedState.MusicMuted = 0;
    RunThroughTick(7);
    ASSERT_EQ(Changes().size(), 1u);
    // Tick 7 is the first odd tick after the music returns, and it plays the held word at once.
    EXPECT_EQ(Changes()[0].first, 7u);
    EXPECT_NEAR(Changes()[0].second, Heard(440), 0.01);
}

TEST_F(Music, AnEmptyMelodyIsSilentAndStillWaits) {
    Load({});
    GameSpeed = 20;
    Hook();
    double MainMs = MainMsPerTick(10);
    EXPECT_TRUE(Changes().empty());
    EXPECT_EQ(MUSIC_NOTE_INDEX(), 0);
    // The 20 ms wait belongs to the tick and not to a note, so it is taken even with nothing to
    // play.
    EXPECT_NEAR(MainMs, 54.925 - 20, 0.1);
}

TEST_F(Music, GameSpeedTakesItsMillisecondsFromEveryTick) {
    Load({2000, 0, 880, 0});
    struct Case {
        int16_t Speed;
        double MainMs;
    };
    // Beyond 100 the wait stays at 100 ms: the 100 ms handler swallows the next tick.
    const Case Cases[] = {{0, 54.925}, {50, 4.925}, {-7, 54.925}, {30000, 9.85 / 2}};
    for (const Case& Case : Cases) {
        SCOPED_TRACE(Case.Speed);
        pc::Machine Fresh;
        // SetUp is not repeated here, so the count is set back by hand for the new machine.
        TickCount = 0;
        GameSpeed = Case.Speed;
        Hook();
        while (Fresh.clock() < 2 * Tick + Tick / 2) MUSIC_TICK_COUNT();
        uint64_t Start = Fresh.main_clock();
        while (Fresh.clock() < 22 * Tick + Tick / 2) MUSIC_TICK_COUNT();
        // From the middle of tick 2 to the middle of tick 22 is 20 ticks.
        double MainMs = double(Fresh.main_clock() - Start) / 20 / ClocksPerMs;
        EXPECT_NEAR(MainMs, Case.MainMs, 0.1);
        // The limit applies to the wait alone and must not be written back to the setting.
        EXPECT_EQ(GameSpeed, Case.Speed);
    }
}

// Each chirp: the base tone for d ms, 3 ms of silence, f + 800 for 1 ms, 1 ms of silence.
void ExpectJingle(const pc::Machine& Machine, const std::vector<int>& Bases,
                  const std::vector<int>& Lengths) {
    const std::vector<pc::SpeakerEvent>& Log = Machine.speaker_log();
    // Four speaker changes a chirp; five bases with four lengths make 80. It must hold before the
    // loop indexes the log.
    ASSERT_EQ(Log.size(), Bases.size() * Lengths.size() * 4);
    size_t I = 0;
    for (int Base : Bases) {
        for (int Length : Lengths) {
            SCOPED_TRACE(testing::Message() << "chirp " << Base << " " << Length);
            EXPECT_NEAR(Log[I].hertz, Heard(Base), 0.01);
            EXPECT_EQ(Log[I + 1].hertz, 0);
            EXPECT_NEAR(Log[I + 2].hertz, Heard(Base + 800), 0.01);
            EXPECT_EQ(Log[I + 3].hertz, 0);
            // The closing silence is not timed here; the callers' total covers it.
            EXPECT_NEAR((Log[I + 1].clock - Log[I].clock) / ClocksPerMs, Length, 0.02);
            EXPECT_NEAR((Log[I + 2].clock - Log[I + 1].clock) / ClocksPerMs, 3, 0.02);
            EXPECT_NEAR((Log[I + 3].clock - Log[I + 2].clock) / ClocksPerMs, 1, 0.02);
            I += 4;
        }
    }
}

TEST_F(Music, PauseJingleFallsAndResumeJingleRises) {
    uint64_t Start = Machine.main_clock();
    SOUND_PAUSE(0);
    // The four lengths add up to 10 ms and each chirp has 5 ms more, so a base takes 30 ms and
    // five take 150.
    EXPECT_NEAR((Machine.main_clock() - Start) / ClocksPerMs, 150, 0.5);
    ExpectJingle(Machine, {1000, 800, 600, 400, 200}, {1, 2, 3, 4});

    // A new machine has an empty log, so the resume jingle starts at entry 0.
    pc::Machine Fresh;
    Start = Fresh.main_clock();
    SOUND_PAUSE(1);
    EXPECT_NEAR((Fresh.main_clock() - Start) / ClocksPerMs, 150, 0.5);
    ExpectJingle(Fresh, {200, 400, 600, 800, 1000}, {4, 3, 2, 1});
}

// Presses a key once the clock reaches a moment.
class PressAt : public pc::Host {
  public:
    PressAt(uint64_t At, pc::KeyCode Key) : At(At), Key(Key) {}
    void yield(pc::Machine& Machine) override {
        // Done limits it to one press; yield may be called many times after the moment has passed.
        if (!Done && Machine.clock() >= At) {
            Machine.keyboard.press(Key);
            Done = true;
        }
    }
    // The moment of the press while it is still due, then the largest value, as nothing more is
    // planned.
    uint64_t deadline() const override { return Done ? UINT64_MAX : At; }

  private:
    uint64_t At;
    pc::KeyCode Key;
    bool Done = false;
};

TEST_F(Music, PauseStopsTheMusicAndTheDimmingUntilPauseIsPressedAgain) {
    // Declared before the machine that keeps its address, so it is destroyed after it. Three
    // seconds lie well beyond the opening jingle.
    PressAt Host(3 * pc::cost::ClocksPerSecond, pc::KeyPauseCode);
    pc::Machine Paused(&Host);
    Load({2000, 0, 880, 0});
    KEYBOARD_INSTALL();
    Hook();
    while (Paused.clock() < 3 * Tick + Tick / 2) MUSIC_TICK_COUNT();
    uint8_t Palette[PaletteBytes];
    for (int I = 0; I < PaletteBytes; I++) Palette[I] = uint8_t(I % 3 == 0 ? 240 : 60);
    // Set by hand as the first press of Pause. The host's later press goes through the handler and
    // flips it back to 0.
    SharedState.KeyTable[KeyPause] = 0x80;
    size_t MusicEvents = Paused.speaker_log().size();
    uint16_t Index = MUSIC_NOTE_INDEX();

    PAUSE_GAME(Palette);

    // Returning earlier would mean that the pause ended without the second press.
    EXPECT_GE(Paused.clock(), 3 * pc::cost::ClocksPerSecond);
    EXPECT_EQ(Paused.vector(0x1C), MUSIC_TICK);
    EXPECT_EQ(MUSIC_NOTE_INDEX(), Index);
    // The two jingles and nothing between: no tick played a note meanwhile.
    EXPECT_EQ(Paused.speaker_log().size() - MusicEvents, 2u * 80u);
    // 240 >> 2 is 60 and 60 >> 2 is 15, so the dimmed picture is back at full brightness.
    for (int I = 0; I < 256; I++) {
        EXPECT_EQ(Paused.vga.dac()[I][0], 60);
        EXPECT_EQ(Paused.vga.dac()[I][1], 15);
    }
    // This fixture's teardown does not remove the keyboard handler, so the test does it while its
    // machine still exists.
    KEYBOARD_REMOVE();
}

} // namespace
