// A "sound.bin" of any contents: loaded into the note buffer and played on the tick at a
// pitch factor taken from the input, muted and unmuted, then taken off and released.
#include "machine/music.h"
#include "base/guard.h"
#include "machine/keyboard.h"
#include "machine/music_load.h"
#include "machine/timing.h"
#include "main.h"
#include "support.h"

namespace {

int16_t Pitch = 1;

int MUSIC_PROGRAM(int, char**) {
    RESET_GAME_STATE();
    uint32_t StartFree = pc::coreleft();
    LOAD_MUSIC();
    if (NoteCount >= NoteBufferLength) fuzz::FAULT("more notes than the buffer holds");
    PitchFactor = Pitch;
    SharedState.OldTimerVector = READ_VECTOR(0x1C);
    SET_VECTOR(0x1C, MUSIC_TICK);
    WAIT_MS(1500);
    SharedState.MusicMuted = 1;
    WAIT_MS(300);
    SharedState.MusicMuted = 0;
    WAIT_MS(300);
    SET_VECTOR(0x1C, SharedState.OldTimerVector);
    if (NoteIndex > NoteCount) fuzz::FAULT("the melody went past its last note");
    FREE_BLOCK(SharedState.NoteBuffer);
    fuzz::EXPECT_ALL_FREED(StartFree);
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ENTER_SCRATCH_FOLDER();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    fuzz::PUT_FILE("sound.bin", Data, Size);
    fuzz::Dice Dice(Data, Size);
    const int16_t Factors[] = {1, 0, 2, -1, 3, 300, -32768};
    Pitch = Factors[Dice.ROLL(7)];
    if (fuzz::RUN(MUSIC_PROGRAM, "", 300) != 0) fuzz::FAULT("the music run failed");
    return 0;
}
