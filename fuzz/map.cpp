// A level map of any contents as "sector00.are", placed and played: the player steered by
// random keys (walking through walls now and then), monsters of either intelligence, the
// music switched off and on, and the game left with Esc. The pause, whose fades cost the
// most, is left to the soak.
#include "base/directory.h"
#include "base/guard.h"
#include "game/play.h"
#include "graphics/blitter.h"
#include "machine/keyboard.h"
#include "main.h"
#include "resources/animation.h"
#include "support.h"

namespace {

int16_t MonsterIq = 0;

int MAP_PROGRAM(int, char**) {
    RESET_GAME_STATE();
    uint32_t StartFree = pc::coreleft();
    KEYBOARD_INSTALL();
    AniObject* Set = fuzz::LOAD_ANIMATION_SET();
    fuzz::Graphics Planes = fuzz::OPEN_GRAPHICS();

    PLAY_GAME(Set, Planes.Palette, MonsterIq);

    fuzz::CLOSE_GRAPHICS(Planes);
    KEYBOARD_REMOVE();
    FREE_ANISET(Set);
    fuzz::EXPECT_ALL_FREED(StartFree);
    return 0;
}

const char* const Arrows[] = {"Left", "Right", "Up", "Down"};

std::string KEYS(fuzz::Dice& Dice) {
    std::string Script = "at 1500 tap Space\n";
    if (Dice.ROLL(2)) Script += "+100 type \"qxwall\"\n";
    for (int I = 0; I < 10; I++) {
        Script += "+" + std::to_string(20 + Dice.ROLL(200)) + " hold " + Arrows[Dice.ROLL(4)] +
                  " " + std::to_string(40 + Dice.ROLL(400)) + "\n";
        if (Dice.ROLL(16) == 0) Script += "+10 tap M\n";
    }
    Script += "+500 tap Esc\n";
    // The ending page, after a won game, waits for a key.
    for (int Second = 20; Second < 120; Second += 5)
        Script += "at " + std::to_string(Second * 1000) + " tap Enter\n";
    return Script;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ENTER_SCRATCH_FOLDER();
    fuzz::PUT_GAME_FILES();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    fuzz::PATCH_ARCHIVE(RESOURCE_OFFSET("sector00.are"), Data, Size);
    fuzz::Dice Dice(Data, Size);
    MonsterIq = int16_t(Dice.ROLL(2));
    fuzz::RUN(MAP_PROGRAM, KEYS(Dice), 600);
    return 0;
}
