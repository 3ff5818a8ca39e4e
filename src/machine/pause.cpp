// The in-game pause: the tick handler is taken out, the screen dims, and a falling and
// a rising jingle mark the start and the end.
#include "machine/pause.h"

#include "base/guard.h"
#include "machine/fade.h"
#include "machine/keyboard.h"
#include "machine/music.h"
#include "machine/timing.h"

namespace {

constexpr uint16_t ChirpOffset = 800;

void CHIRP(uint16_t Hertz, uint16_t Length) {
    START_TONE(Hertz);
    WAIT_MS(Length);
    STOP_TONE();
    WAIT_MS(3);
    START_TONE(Hertz + ChirpOffset);
    WAIT_MS(1);
    STOP_TONE();
    WAIT_MS(1);
}

void PAUSE_JINGLE() {
    for (uint16_t Hertz = 1000; Hertz >= 200; Hertz -= 200) {
        for (uint16_t Length = 1; Length <= 4; Length++) CHIRP(Hertz, Length);
    }
}

void RESUME_JINGLE() {
    for (uint16_t Hertz = 200; Hertz <= 1000; Hertz += 200) {
        for (uint16_t Length = 4; Length >= 1; Length--) CHIRP(Hertz, Length);
    }
}

} // namespace

void SOUND_PAUSE(int16_t Which) {
    if (Which == 0) {
        PAUSE_JINGLE();
    } else if (Which == 1) {
        RESUME_JINGLE();
    } else {
        FATAL_ERROR("Nespr\xA0vny parameter pre SOUND_PAUSE");
        pc::exit(0);
    }
}

// The tick handler is taken out only where start-up hooked it: a null saved vector would
// leave the tick with no handler at all.
void PAUSE_GAME(const uint8_t* Palette) {
    bool Hooked = SharedState.OldTimerVector != nullptr;
    if (Hooked) SET_VECTOR(0x1C, SharedState.OldTimerVector);
    SOUND_PAUSE(0);
    SHOW_PALETTE(Palette, 1, 1);
    while (KEY_FLAG(KeyPause) != 0) {
    }
    SOUND_PAUSE(1);
    SHOW_PALETTE(Palette, 0, 1);
    if (Hooked) SET_VECTOR(0x1C, MUSIC_TICK);
}
