// The music player on the user timer tick: a note on every odd tick, silence on every
// even one, then the game-speed wait that holds the main flow back.
#include "machine/music.h"

#include "machine/keyboard.h"
#include "machine/timing.h"

uint16_t NoteCount = 0;
int16_t GameSpeed = 0;
int16_t PitchFactor = 1;
uint16_t NoteIndex = 0;
uint16_t TickCount = 0;

namespace {

// The wait the tick may take: a hand-edited settings file could hold any word, and a
// negative or huge wait would stall the program for good.
uint16_t TICK_WAIT() {
    if (GameSpeed < 0) return 0;
    if (GameSpeed > SlowestSpeed) return SlowestSpeed;
    return uint16_t(GameSpeed);
}

} // namespace

uint16_t MUSIC_NOTE_INDEX() {
    pc::shared_read();
    return NoteIndex;
}

uint16_t MUSIC_TICK_COUNT() {
    pc::shared_read();
    return TickCount;
}

void MUSIC_TICK() {
    TickCount++;
    if (TickCount % 2 == 0) {
        STOP_TONE();
    } else if (SharedState.MusicMuted == 0) {
        int16_t Note = SharedState.NoteBuffer[NoteIndex];
        NoteIndex++;
        // 16-bit arithmetic: the product wraps, and the tone takes it unsigned.
        int16_t Hertz = int16_t(Note / 2 * PitchFactor);
        START_TONE(uint16_t(Hertz));
    }
    WAIT_MS(TICK_WAIT());
    if (NoteIndex >= NoteCount) NoteIndex = 0;
    if (SharedState.OldTimerVector) SharedState.OldTimerVector();
}
