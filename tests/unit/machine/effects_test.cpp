#include <gtest/gtest.h>

#include <vector>

#include "machine/effects.h"
#include "machine/keyboard.h"
#include "machine/music.h"
#include "machine/timing.h"
#include "main.h"
#include "pc/machine.h"

namespace {

constexpr double ClocksPerMs = pc::cost::ClocksPerSecond / 1000.0;

double Heard(unsigned Hertz) {
    return 1193182.0 / (1193180 / Hertz);
}

// What an effect asks of the speaker, written out from its pattern: tones (0 stops the
// speaker) and the waits after them.
struct Pattern {
    std::vector<std::pair<unsigned, unsigned>> Steps; // hertz, milliseconds
    void tone(unsigned Hertz, unsigned Ms) { Steps.push_back({Hertz, Ms}); }
    void stop(unsigned Ms = 0) { Steps.push_back({0, Ms}); }
};

Pattern BONUS() {
    Pattern P;
    for (unsigned S = 2000; S >= 200; S -= 100) {
        P.tone(5 * S, 1);
        P.tone(5, 1);
        P.tone(S, 1);
    }
    P.stop();
    return P;
}

Pattern DISK() {
    Pattern P;
    for (unsigned F = 1000; F <= 5000; F += 1000) {
        P.tone(F, 2);
        P.stop(2);
    }
    return P;
}

Pattern TIME_OUT() {
    Pattern P;
    for (unsigned B = 100; B <= 280; B += 20) {
        for (unsigned K = 500; K >= 120; K -= 20) {
            P.tone(B + K, 2);
            P.tone(B, 2);
        }
    }
    P.stop();
    return P;
}

Pattern LEVEL_DONE() {
    Pattern P;
    for (unsigned M = 10; M <= 25; M += 5) {
        for (unsigned S = 100; S <= 850; S += 50) {
            P.tone(S * M, 10);
            P.tone(50, 2);
        }
    }
    P.stop();
    return P;
}

Pattern CLOCK_TICK() {
    Pattern P;
    P.tone(2000, 5);
    P.stop();
    return P;
}

Pattern FINISH() {
    Pattern P;
    for (unsigned F = 1500; F >= 750; F -= 250) {
        P.tone(F, 30);
        P.stop(5);
    }
    return P;
}

// Frames 1 and 2 of the death animation: both tones rise from frame to frame.
Pattern DEATH() {
    Pattern P;
    for (unsigned K = 1; K <= 2; K++) {
        P.tone(1000 + 10 * K, 5);
        P.stop(5);
        P.tone(100 + 5 * K, 5);
        P.stop(20);
    }
    return P;
}

void DEATH_FRAMES() {
    SOUND_DEATH_STEP(1);
    SOUND_DEATH_STEP(2);
}

// Every change of the speaker in order, each at its time from the one before; a request of
// 18 Hz or less changes nothing and its wait goes to the tone before it.
TEST(Effects, EachPlaysItsWholePatternAndEndsSilent) {
    const struct {
        const char* Name;
        void (*Play)();
        Pattern Expected;
        double Length;
    } Cases[] = {
        {"bonus", SOUND_BONUS, BONUS(), 57},
        {"disk", SOUND_DISK, DISK(), 20},
        {"time out", SOUND_TIME_OUT, TIME_OUT(), 800},
        {"level done", SOUND_LEVEL_DONE, LEVEL_DONE(), 768},
        {"clock tick", SOUND_CLOCK_TICK, CLOCK_TICK(), 5},
        {"finish", SOUND_FINISH, FINISH(), 140},
        {"death, two frames", DEATH_FRAMES, DEATH(), 70},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        pc::Machine Machine;
        uint64_t Start = Machine.clock();
        Case.Play();
        double Length = (Machine.clock() - Start) / ClocksPerMs;
        EXPECT_GE(Length, Case.Length);
        EXPECT_LE(Length, Case.Length * 1.01);             // the speaker's port accesses on top
        std::vector<std::pair<double, unsigned>> Expected; // hertz heard, ms until the next
        for (auto [Hertz, Ms] : Case.Expected.Steps) {
            if (Hertz > 0 && Hertz <= 18)
                Expected.back().second += Ms;
            else
                Expected.push_back({Hertz ? Heard(Hertz) : 0, Ms});
        }
        const std::vector<pc::SpeakerEvent>& Log = Machine.speaker_log();
        ASSERT_EQ(Log.size(), Expected.size());
        for (size_t I = 0; I < Log.size(); I++) {
            EXPECT_NEAR(Log[I].hertz, Expected[I].first, 0.01) << I;
            if (I + 1 < Log.size()) {
                EXPECT_NEAR((Log[I + 1].clock - Log[I].clock) / ClocksPerMs, Expected[I].second,
                            0.02)
                    << I;
            }
        }
        EXPECT_EQ(Machine.pit.port61() & 3, 0);
    }
}

// The tick handler keeps running under an effect: with the music muted it stops the
// speaker on every even tick until the effect's next step sounds again.
TEST(Effects, TimeOutUnderMutedMusicLastsItsLengthWithSilentTicks) {
    pc::Machine Machine;
    RESET_GAME_STATE();
    std::vector<int16_t> Notes(NoteBufferLength, 0);
    SharedState.NoteBuffer = Notes.data();
    SharedState.MusicMuted = 1;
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
    RESET_GAME_STATE();
}

} // namespace
