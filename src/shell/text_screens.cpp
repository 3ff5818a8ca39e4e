// The intro screen, the "/?" switch page and the finish screen with its free-memory check.
#include "shell/text_screens.h"

#include "base/guard.h"
#include "machine/console.h"
#include "machine/effects.h"
#include "shell/screen_boxes.h"

namespace {

// "-=≡ Qorvent 1997 [Word] ≡=-", the first line of the intro and the finish screens.
void BANNER_LINE(const char* Word) {
    CONSOLE_ATTRIBUTE(30);
    CONSOLE_PRINT("-=\xF0 Qorvent 1997 [");
    CONSOLE_ATTRIBUTE(27);
    CONSOLE_PRINT("%s", Word);
    CONSOLE_ATTRIBUTE(30);
    CONSOLE_PRINT("] \xF0=-\r\n");
}

// "■ Label" in light green, the value behind it in light cyan.
void STAMP_LINE(const char* Label, const char* Value) {
    CONSOLE_ATTRIBUTE(10);
    CONSOLE_PRINT("\xFE %s", Label);
    CONSOLE_ATTRIBUTE(11);
    CONSOLE_PRINT("%s\r\n", Value);
}

// The switch page's picture inside its frame: '#' is a full block. A round figure with its
// mouth open towards the label, the label running downwards, and a ghost with two eyes.
constexpr int SwitchArtWidth = 45;
constexpr int SwitchArtRows = 13;
constexpr char SwitchArt[SwitchArtRows][SwitchArtWidth + 1] = {
    "                                             ",
    "      #####                       #####      ",
    "     #######                     #######     ",
    "    #### ###          Q         #########    ",
    "   ########           O         #  ###  #    ",
    "   #######            R         #  ###  #    ",
    "   #####              V         #########    ",
    "   #######            E         #########    ",
    "   ########           N         #########    ",
    "    ########          T         #########    ",
    "     #######                    ## ### ##    ",
    "      #####                     #   #   #    ",
    "                                             ",
};

void SWITCH_EDGE(char Left, char Right) {
    char Line[SwitchArtWidth + 3];
    Line[0] = Left;
    for (int I = 1; I <= SwitchArtWidth; I++) Line[I] = '\xC4';
    Line[SwitchArtWidth + 1] = Right;
    Line[SwitchArtWidth + 2] = 0;
    CONSOLE_PRINT("%s\r\n", Line);
}

} // namespace

void INTRO_SCREEN(BuildStamp Stamp) {
    CONSOLE_BACKGROUND(0);
    CONSOLE_CLEAR();
    BANNER_LINE("Start");
    STAMP_LINE("File: ", Stamp.Source);
    STAMP_LINE("Date: ", Stamp.Date);
    STAMP_LINE("Time: ", Stamp.Time);
    CONSOLE_ATTRIBUTE(27);
    TITLE_BOX();
}

void SWITCH_PAGE() {
    CONSOLE_TEXT_MODE(64);
    CONSOLE_ATTRIBUTE(27);
    SWITCH_EDGE('\xDA', '\xBF');
    for (int Row = 0; Row < SwitchArtRows; Row++) {
        char Line[SwitchArtWidth + 3];
        Line[0] = '\xB3';
        for (int I = 0; I < SwitchArtWidth; I++) {
            Line[I + 1] = SwitchArt[Row][I] == '#' ? '\xDB' : SwitchArt[Row][I];
        }
        Line[SwitchArtWidth + 1] = '\xB3';
        Line[SwitchArtWidth + 2] = 0;
        CONSOLE_PRINT("%s\r\n", Line);
    }
    SWITCH_EDGE('\xC0', '\xD9');
}

void FINISH_SCREEN(uint32_t StartFree, uint32_t EndFree) {
    CONSOLE_BACKGROUND(0);
    CONSOLE_CLEAR();
    BANNER_LINE("Finish");
    CONSOLE_ATTRIBUTE(10);
    CONSOLE_PRINT("\xFE Start: ");
    CONSOLE_ATTRIBUTE(11);
    CONSOLE_PRINT("%lu\r\n", static_cast<unsigned long>(StartFree));
    CONSOLE_ATTRIBUTE(10);
    CONSOLE_PRINT("\xFE End:   ");
    CONSOLE_ATTRIBUTE(11);
    CONSOLE_PRINT("%lu\r\n", static_cast<unsigned long>(EndFree));
    CONSOLE_ATTRIBUTE(26);
    TITLE_BOX();
    CONSOLE_ATTRIBUTE(27);
    ADDRESS_BOX();
    CONSOLE_ATTRIBUTE(26);
    EMAIL_BOX();
    CONSOLE_WINDOW(34, 1, 80, 25);
    CONSOLE_GOTO(1, 1);
    INFO_BOX();
    CONSOLE_WINDOW(1, 1, 80, 25);
    if (StartFree == EndFree) {
        SOUND_FINISH();
        return;
    }
    FATAL_ERROR("Vymente program\xA0tora !");
    pc::exit(0);
}
