#include <gtest/gtest.h>

#include <vector>

#include "machine/effects.h"
#include "machine/keyboard.h"
#include "machine/music.h"
#include "machine/timing.h"
#include "pc/machine.h"

namespace {

constexpr double ClocksPerMs = pc::cost::ClocksPerSecond / 1000.0;

double Heard(unsigned Hertz) {
    return 1193182.0 / (1193180 / Hertz);
}

struct Step {
    double Ms; // since the effect began
    unsigned Hertz;
};

struct EffectCase {
    const char* Name;
    void (*Play)();
    double Length;
    size_t Changes;
    std::vector<Step> First; // the first changes of the speaker, 0 for silence
    unsigned Highest;
};

void DEATH_STEP_THREE() {
    SOUND_DEATH_STEP(3);
}

TEST(Effects, EachPlaysItsTonesForItsLengthAndEndsSilent) {
    const EffectCase Cases[] = {
        // The 5 Hz request leaves the step's higher tone sounding: no change for it.
        {"bonus", SOUND_BONUS, 57, 19 * 2 + 1, {{0, 10000}, {2, 2000}, {3, 9500}}, 10000},
        {"disk", SOUND_DISK, 20, 10, {{0, 1000}, {2, 0}, {4, 2000}, {6, 0}}, 5000},
        {"time out", SOUND_TIME_OUT, 800, 200 * 2 + 1, {{0, 600}, {2, 100}, {4, 580}}, 780},
        {"level done", SOUND_LEVEL_DONE, 768, 64 * 2 + 1, {{0, 1000}, {10, 50}, {12, 1500}}, 21250},
        {"clock tick", SOUND_CLOCK_TICK, 5, 2, {{0, 2000}, {5, 0}}, 2000},
        {"finish", SOUND_FINISH, 140, 8, {{0, 1500}, {30, 0}, {35, 1250}}, 1500},
        {"death frame 3", DEATH_STEP_THREE, 35, 4, {{0, 1030}, {5, 0}, {10, 115}, {15, 0}}, 1030},
    };
    for (const EffectCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        pc::Machine Machine;
        uint64_t Start = Machine.main_clock();
        Case.Play();
        double Length = (Machine.main_clock() - Start) / ClocksPerMs;
        EXPECT_GE(Length, Case.Length);
        EXPECT_LE(Length, Case.Length * 1.01); // the speaker's port accesses on top
        const std::vector<pc::SpeakerEvent>& Log = Machine.speaker_log();
        ASSERT_EQ(Log.size(), Case.Changes);
        for (size_t I = 0; I < Case.First.size(); I++) {
            const Step& Expected = Case.First[I];
            EXPECT_NEAR((Log[I].clock - Start) / ClocksPerMs, Expected.Ms, 0.05) << I;
            EXPECT_NEAR(Log[I].hertz, Expected.Hertz ? Heard(Expected.Hertz) : 0, 0.01) << I;
        }
        double Highest = 0;
        for (const pc::SpeakerEvent& Event : Log) Highest = std::max(Highest, Event.hertz);
        EXPECT_NEAR(Highest, Heard(Case.Highest), 0.01);
        EXPECT_EQ(Log.back().hertz, 0);
        EXPECT_EQ(Machine.pit.port61() & 3, 0);
    }
}

TEST(Effects, LevelDoneBlipsAreRealTones) {
    pc::Machine Machine;
    SOUND_LEVEL_DONE();
    int Blips = 0;
    for (const pc::SpeakerEvent& Event : Machine.speaker_log()) Blips += Event.hertz == Heard(50);
    EXPECT_EQ(Blips, 64);
}

TEST(Effects, DeathToneRisesFromFrameToFrame) {
    pc::Machine Machine;
    for (int16_t Frame = 1; Frame <= 2; Frame++) SOUND_DEATH_STEP(Frame);
    const std::vector<pc::SpeakerEvent>& Log = Machine.speaker_log();
    ASSERT_EQ(Log.size(), 8u);
    EXPECT_NEAR(Log[0].hertz, Heard(1010), 0.01);
    EXPECT_NEAR(Log[2].hertz, Heard(105), 0.01);
    EXPECT_NEAR(Log[4].hertz, Heard(1020), 0.01);
    EXPECT_NEAR(Log[6].hertz, Heard(110), 0.01);
}

// The tick handler keeps running under an effect: with the music muted it stops the
// speaker on every even tick until the effect's next step sounds again.
TEST(Effects, TimeOutUnderMutedMusicLastsItsLengthWithSilentTicks) {
    pc::Machine Machine;
    SharedState = SharedBlock{};
    std::vector<int16_t> Notes(NoteBufferLength, 0);
    SharedState.NoteBuffer = Notes.data();
    SharedState.MusicMuted = 1;
    NoteCount = 0;
    TickCount = 0;
    GameSpeed = 0;
    SharedState.OldTimerVector = READ_VECTOR(0x1C);
    SET_VECTOR(0x1C, MUSIC_TICK);

    uint16_t TicksBefore = MUSIC_TICK_COUNT();
    uint64_t Start = Machine.clock();
    SOUND_TIME_OUT();
    double Length = (Machine.clock() - Start) / ClocksPerMs;
    uint16_t TicksAfter = MUSIC_TICK_COUNT();

    EXPECT_GE(Length, 800);
    EXPECT_LE(Length, 808);
    int EvenTicks = 0;
    for (uint16_t T = uint16_t(TicksBefore + 1); T <= TicksAfter; T++) EvenTicks += T % 2 == 0;
    ASSERT_GE(EvenTicks, 7);
    int Silences = 0;
    const std::vector<pc::SpeakerEvent>& Log = Machine.speaker_log();
    for (size_t I = 0; I + 1 < Log.size(); I++) Silences += Log[I].hertz == 0;
    EXPECT_EQ(Silences, EvenTicks);
    SharedState = SharedBlock{};
}

} // namespace
