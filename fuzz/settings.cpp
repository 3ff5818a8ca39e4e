// A "zumbrak.cfg" of any contents: read at start, the music's tick waiting what it says
// while the main flow goes on, and the value written back as one word.
#include <fstream>
#include <iterator>

#include "base/guard.h"
#include "machine/keyboard.h"
#include "machine/music.h"
#include "machine/music_load.h"
#include "machine/timing.h"
#include "main.h"
#include "resources/files.h"
#include "support.h"

namespace {

int SETTINGS_PROGRAM(int, char**) {
    RESET_GAME_STATE();
    uint32_t StartFree = pc::coreleft();
    LOAD_SETTINGS();
    LOAD_MUSIC();
    SharedState.OldTimerVector = READ_VECTOR(0x1C);
    SET_VECTOR(0x1C, MUSIC_TICK);
    WAIT_MS(1000);
    SET_VECTOR(0x1C, SharedState.OldTimerVector);
    FREE_BLOCK(SharedState.NoteBuffer);
    SAVE_SETTINGS();
    fuzz::EXPECT_ALL_FREED(StartFree);
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ENTER_SCRATCH_FOLDER();
    fuzz::PUT_FILE("sound.bin", std::string("\xD0\x07\x00\x00\x70\x03\x00\x00", 8));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    fuzz::PUT_FILE("zumbrak.cfg", Data, Size);
    if (fuzz::RUN(SETTINGS_PROGRAM, "", 300) != 0) fuzz::FAULT("the settings run failed");
    std::ifstream In("zumbrak.cfg", std::ios::binary);
    std::string After(std::istreambuf_iterator<char>(In), {});
    if (After.size() != 2 || int16_t(uint8_t(After[0]) | uint8_t(After[1]) << 8) != GameSpeed)
        fuzz::FAULT("the settings file does not hold the game speed as one word");
    return 0;
}
