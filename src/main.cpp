// MAIN: brings the machine and the resources up while the intro screen shows, runs the
// main menu until "Exit", and takes everything down again in a fixed order.
#include "main.h"

#include <cstring>

#include "base/guard.h"
#include "game/cheats.h"
#include "game/play.h"
#include "graphics/blitter.h"
#include "graphics/text.h"
#include "machine/console.h"
#include "machine/keyboard.h"
#include "machine/music.h"
#include "machine/music_load.h"
#include "machine/timing.h"
#include "machine/vga.h"
#include "resources/animation.h"
#include "resources/animation_review.h"
#include "resources/files.h"
#include "screens/help.h"
#include "screens/menu.h"
#include "screens/pages.h"
#include "screens/scores.h"
#include "screens/speed.h"
#include "shell/text_screens.h"

namespace {

// MAIN compares these numbers with what MAIN_MENU returns, so their order is tied to the order of
// that menu's answers.
enum MenuChoice : int16_t {
    ChoicePlay,
    ChoiceMonsterIq,
    ChoiceGameSpeed,
    ChoiceInformation,
    ChoiceHelp,
    ChoiceHighScores,
    ChoiceExit,
};

} // namespace

StartSwitches PARSE_SWITCHES(int ArgumentCount, char** Arguments) {
    StartSwitches Switches = {0, 0};
    CONSOLE_ATTRIBUTE(10);
    CONSOLE_PRINT("\xFE Running: ");
    CONSOLE_ATTRIBUTE(11);
    CONSOLE_PRINT("%s\r\n", ArgumentCount > 0 ? Arguments[0] : "");
    // Entry 0 is the program's own name, so switches start at 1. They must match exactly, may come
    // in either order, and any other argument is ignored.
    for (int I = 1; I < ArgumentCount; I++) {
        if (std::strcmp(Arguments[I], "/?") == 0) {
            Switches.Help = 1;
        } else if (std::strcmp(Arguments[I], "/prg") == 0) {
            Switches.Inspect = 1;
        }
    }
    return Switches;
}

uint32_t FREE_MEMORY() {
    return pc::coreleft();
}

// Call this only while no handler is hooked and no note buffer is held: it overwrites the saved
// vectors and the buffer pointer without restoring or freeing anything.
void RESET_GAME_STATE() {
    SharedState = SharedBlock{};
    OldKeyboardVector = nullptr;
    Blitter = BlitterState{};
    NoteCount = 0;
    GameSpeed = 0;
    PitchFactor = 1;
    NoteIndex = 0;
    TickCount = 0;
    CheatLength = 0;
    KeyEchoToggle = 0;
    LastMainChoice = 0;
    LastIqChoice = 0;
    FlashToggle = 0;
    LastClockShown = 0;
}

int MAIN(int ArgumentCount, char** Arguments) {
    RESET_GAME_STATE();
    // Measured before the resources are loaded, so that it can be set against the figure taken
    // after they are freed.
    uint32_t StartFree = FREE_MEMORY();
    INTRO_SCREEN(BuildStamp{"MAIN", __DATE__, __TIME__});
    KEYBOARD_INSTALL();
    StartSwitches Switches = PARSE_SWITCHES(ArgumentCount, Arguments);
    LOAD_SETTINGS();
    LOAD_MUSIC();
    // The order matters here. MUSIC_TICK reads the note buffer and calls the saved vector, so the
    // melody must be loaded and the old handler stored before the new one can receive a tick.
    SharedState.OldTimerVector = READ_VECTOR(0x1C);
    SET_VECTOR(0x1C, MUSIC_TICK);

    AniObject* Set = nullptr;
    ALLOC_ANISET(Set);
    uint8_t* Background = nullptr;
    uint8_t* Work = nullptr;
    uint8_t* Palette = nullptr;
    ALLOC_FRAME_BUFFERS(Background, Work, Palette);
    AniNameTable Names;
    FILL_ANI_NAMES(Names);
    for (int I = 0; I < AniSetSize; I++) {
        // Names and Set share one index, which is why Set[AniFont] below finds the font.
        Set[I].Frames = LOAD_ANI(Names[I], Set[I].Count);
    }
    if (Switches.Help) SWITCH_PAGE();
    if (Switches.Inspect) INSPECT_ANIMATIONS(Set);

    SET_FRAME_BUFFERS(Background, Work);
    SET_VIDEO_MODE(0x13);
    SET_CLIP_RECT(0, 0, 320, 200);
    int16_t MonsterIq = 0;
    LOGO_PAGE(Palette);

    AniObject Font = Set[AniFont];
    int16_t Choice;
    // The body runs before the test, so the menu is shown at least once. MonsterIq lives outside
    // the loop and keeps its value from one game to the next until IQ_MENU gives another.
    do {
        Choice = MAIN_MENU(Palette, Font);
        switch (Choice) {
        case ChoicePlay: {
            int16_t Score = PLAY_GAME(Set, Palette, MonsterIq);
            HIGH_SCORE_PAGE(Font, Palette, Score);
            break;
        }
        case ChoiceMonsterIq: MonsterIq = IQ_MENU(Palette, Font); break;
        case ChoiceGameSpeed: SPEED_PAGE(Palette, Font); break;
        case ChoiceInformation: INFO_PAGE(Palette); break;
        case ChoiceHelp: HELP_PAGES(Palette); break;
        // The same page as after a game, with 0 passed because no game was played.
        case ChoiceHighScores: HIGH_SCORE_PAGE(Font, Palette, 0); break;
        default: break;
        }
    } while (Choice != ChoiceExit);

    SET_VIDEO_MODE(0x03);
    KEYBOARD_REMOVE();
    FREE_ANISET(Set);
    FREE_BLOCK(Background);
    FREE_BLOCK(Work);
    FREE_BLOCK(Palette);
    // The timer must be unhooked before the note buffer is freed; otherwise a tick in between
    // would read notes from a released block.
    SET_VECTOR(0x1C, SharedState.OldTimerVector);
    FREE_BLOCK(SharedState.NoteBuffer);
    SAVE_SETTINGS();
    uint32_t EndFree = FREE_MEMORY();
    FINISH_SCREEN(StartFree, EndFree);
    return 0;
}
