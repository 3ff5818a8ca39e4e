// A "top10.hs" of any contents through the high-score page: loaded, merged with a new
// score, a name typed when the score makes the table, and the table written back. What
// is written is always a whole table of ten lines; a table that was not rewritten is the
// file as it was.
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/guard.h"
#include "graphics/blitter.h"
#include "machine/keyboard.h"
#include "main.h"
#include "resources/animation.h"
#include "screens/scores.h"
#include "support.h"

namespace {

int16_t Score = 0;

int SCORES_PROGRAM(int, char**) {
    RESET_GAME_STATE();
    uint32_t StartFree = pc::coreleft();
    KEYBOARD_INSTALL();
    AniObject Font = {};
    Font.Frames = LOAD_ANI("font.ani", Font.Count);
    fuzz::Graphics Planes = fuzz::OPEN_GRAPHICS();

    HIGH_SCORE_PAGE(Font, Planes.Palette, Score);

    fuzz::CLOSE_GRAPHICS(Planes);
    KEYBOARD_REMOVE();
    for (int16_t I = 0; I < Font.Count; I++) FREE_BLOCK(Font.Frames[I].Pixels);
    FREE_BLOCK(Font.Frames);
    fuzz::EXPECT_ALL_FREED(StartFree);
    return 0;
}

std::string FILE_BYTES(const char* Name) {
    std::ifstream In(Name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

// Ten lines, each ended by CR LF, each of at most 79 characters with its line break.
bool WHOLE_TABLE(const std::string& Bytes) {
    size_t Start = 0;
    for (int Line = 0; Line < 10; Line++) {
        size_t End = Bytes.find("\r\n", Start);
        if (End == std::string::npos || End - Start > 78) return false;
        if (Bytes.find('\n', Start) != End + 1) return false;
        Start = End + 2;
    }
    return Start == Bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ENTER_SCRATCH_FOLDER();
    fuzz::PUT_GAME_FILES();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    fuzz::PUT_FILE("top10.hs", Data, Size);
    fuzz::Dice Dice(Data, Size);
    Score = int16_t(Dice.ROLL(4) == 0 ? Dice.ROLL(10000) : Dice.ROLL(200));
    std::string Script = "at 2500 type \"Zu 9x\"\n+200 tap Backspace\n+300 tap Enter\n";
    for (int Second = 6; Second < 60; Second += 2)
        Script += "at " + std::to_string(Second * 1000) + " tap Enter\n";
    int Status = fuzz::RUN(SCORES_PROGRAM, Script, 600);
    std::string After = FILE_BYTES("top10.hs");
    bool Unchanged = After.size() == Size && std::memcmp(After.data(), Data, Size) == 0;
    if (Status == 0 && !Unchanged && !WHOLE_TABLE(After))
        fuzz::FAULT("the high-score table written is not ten whole lines");
    return 0;
}
