// Speaker effects: fixed patterns of tones and waits on the main flow.
#include "machine/effects.h"

#include "machine/timing.h"

namespace {

// The tone keeps sounding after the wait, so consecutive calls join without a gap and a pattern
// must end in STOP_TONE or SILENCE.
void TONE(uint16_t Hertz, uint16_t Milliseconds) {
    START_TONE(Hertz);
    WAIT_MS(Milliseconds);
}

void SILENCE(uint16_t Milliseconds) {
    STOP_TONE();
    WAIT_MS(Milliseconds);
}

} // namespace

// Nineteen steps of 3 ms: the first plays 10000 Hz for 2 ms, then 2000 Hz for 1 ms.
void SOUND_BONUS() {
    for (int16_t Step = 2000; Step >= 200; Step -= 100) {
        TONE(uint16_t(5 * Step), 1);
        // 5 Hz is below what the speaker can be set to: the higher tone goes on.
        TONE(5, 1);
        TONE(uint16_t(Step), 1);
    }
    STOP_TONE();
}

void SOUND_DISK() {
    for (uint16_t Hertz = 1000; Hertz <= 5000; Hertz += 1000) {
        TONE(Hertz, 2);
        SILENCE(2);
    }
}

// Each of the 10 bases is set against 20 falling tones, the first pair being 600 and 100 Hz; at 4
// ms a pair this holds the caller for about 800 ms.
void SOUND_TIME_OUT() {
    for (uint16_t Base = 100; Base <= 280; Base += 20) {
        for (int16_t Rise = 500; Rise >= 120; Rise -= 20) {
            TONE(uint16_t(Base + Rise), 2);
            TONE(Base, 2);
        }
    }
    STOP_TONE();
}

void SOUND_LEVEL_DONE() {
    for (uint16_t Multiple = 10; Multiple <= 25; Multiple += 5) {
        for (uint16_t Step = 100; Step <= 850; Step += 50) {
            // The highest product, 850 * 25 = 21250, still fits 16 bits.
            TONE(uint16_t(Step * Multiple), 10);
            TONE(50, 2);
        }
    }
    STOP_TONE();
}

void SOUND_CLOCK_TICK() {
    TONE(2000, 5);
    STOP_TONE();
}

void SOUND_FINISH() {
    for (int16_t Hertz = 1500; Hertz >= 750; Hertz -= 250) {
        TONE(uint16_t(Hertz), 30);
        SILENCE(5);
    }
}

// Frame 1 gives 1010 Hz and then 105 Hz; each later frame raises them by 10 and 5 Hz.
void SOUND_DEATH_STEP(int16_t Frame) {
    TONE(uint16_t(1000 + 10 * Frame), 5);
    SILENCE(5);
    TONE(uint16_t(100 + 5 * Frame), 5);
    SILENCE(20);
}
