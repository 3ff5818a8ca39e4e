// The fourteen animations loaded from an archive of any contents, then used as the game
// uses them: every figure frame drawn in its box and outlined for contact, every glyph of
// the font drawn and erased, and the whole set released.
#include <cstring>

#include "base/guard.h"
#include "game/contact.h"
#include "game/level.h"
#include "graphics/blitter.h"
#include "graphics/cells.h"
#include "graphics/text.h"
#include "main.h"
#include "resources/animation.h"
#include "support.h"

namespace {

const char AllGlyphs[] = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789_!";

int ANIMATION_PROGRAM(int, char**) {
    RESET_GAME_STATE();
    uint32_t StartFree = pc::coreleft();
    AniObject* Set = fuzz::LOAD_ANIMATION_SET();
    fuzz::Graphics Planes = fuzz::OPEN_GRAPHICS();
    uint16_t *PlayerList = nullptr, *MonsterList = nullptr;
    ALLOC_OUTLINE_LISTS(PlayerList, MonsterList);
    for (int I = 0; I < AniSetSize; I++) {
        if (I == AniFont) continue;
        for (int16_t J = 0; J < Set[I].Count; J++) {
            const AniFrame& Frame = FRAME_WITHIN(Set[I], J);
            DRAW_CELL_SPRITE(Frame.Pixels, 150, 90);
            PRESENT_CELL(150, 90);
            BUILD_OUTLINE(Frame, 150, 90, PlayerList);
            RESTORE_CELL(150, 90);
        }
    }
    uint8_t Pattern[88];
    for (int I = 0; I < 88; I++) Pattern[I] = uint8_t(I + 1);
    int16_t Width = DRAW_TEXT(2, 100, AllGlyphs, Pattern, Set[AniFont], TextDraw);
    PRESENT_RECT(2, 100, Width, TextHeight);
    DRAW_TEXT(2, 100, AllGlyphs, Pattern, Set[AniFont], TextErase);

    FREE_BLOCK(PlayerList);
    FREE_BLOCK(MonsterList);
    FREE_ANISET(Set);
    fuzz::CLOSE_GRAPHICS(Planes);
    fuzz::EXPECT_ALL_FREED(StartFree);
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ENTER_SCRATCH_FOLDER();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    fuzz::PUT_FILE("zumbrak.bin", Data, Size);
    fuzz::RUN(ANIMATION_PROGRAM, "", 600);
    return 0;
}
