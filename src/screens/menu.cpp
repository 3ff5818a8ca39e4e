// The menu widget: a picture with its palette, the entries drawn over it in the font, the
// selected one in its own colours, Up and Down with wrap-around, Space to choose.
#include "screens/menu.h"

#include "base/archive.h"
#include "base/guard.h"
#include "graphics/blitter.h"
#include "graphics/text.h"
#include "machine/fade.h"
#include "machine/keyboard.h"
#include "machine/timing.h"
#include "machine/vga.h"
#include "resources/picture.h"

// Index of the last choice, kept between calls so that the menu opens again on that entry.
// RUN_MENU indexes the entries with it before any wrap, so it must stay within 0 to 6.
int16_t LastMainChoice = 0;
int16_t LastIqChoice = 0;

namespace {

// One entry's text, as the menu keeps it.
constexpr int MenuEntryBytes = 80;
using MenuEntry = char[MenuEntryBytes];

constexpr int16_t MenuLeft = 110;
constexpr int16_t MenuTop = 60;
constexpr int16_t MenuLineHeight = 12;
constexpr int16_t MainMenuCount = 7;
constexpr int16_t IqMenuCount = 2;
// Sizes the width array in DRAW_MENU_ITEMS, which does not check Count: a menu with more entries
// needs this raised first.
constexpr int16_t MaxEntries = 10;
constexpr int16_t MenuUp = 0;
constexpr int16_t MenuDown = 1;

// The DAC entries the menu pictures use for the arrows, and how far a pulse climbs.
constexpr uint8_t UpArrowColour = 30;
constexpr uint8_t DownArrowColour = 31;
constexpr int PulseSteps = 256;

int16_t ENTRY_TOP(int16_t Index) {
    // Entry 0 starts at row 60 and entry 6 at 60 + 12 * 6 = 132.
    return MenuTop + MenuLineHeight * Index;
}

// Draws one entry in the given pattern and shows it.
void SHOW_ENTRY(MenuEntry* Entries, int16_t Index, const uint8_t* Pattern, AniObject Font) {
    int16_t Width = DRAW_TEXT(MenuLeft, ENTRY_TOP(Index), Entries[Index], Pattern, Font, TextDraw);
    PRESENT_RECT(MenuLeft, ENTRY_TOP(Index), Width, TextHeight);
}

// Meant for single steps: with 7 entries, 7 becomes 0 and -1 becomes 6. It is no modulo, so a
// larger overshoot also lands on the first or last entry.
void WRAP_MENU_SELECTION(int16_t& Selection, int16_t Count) {
    if (Selection > Count - 1) {
        Selection = 0;
    } else if (Selection < 0) {
        Selection = Count - 1;
    }
}

// Also sets the repeat rate of a held arrow. The loop ends when the key comes up or after 256
// waits of 3 ms, about 0.77 seconds; RUN_MENU then finds the key still down and moves one entry
// further.
void PULSE_ARROW_COLOUR(int16_t Dir) {
    uint8_t Entry = Dir == MenuUp ? UpArrowColour : DownArrowColour;
    Key Arrow = Dir == MenuUp ? KeyUp : KeyDown;
    for (int Step = 0; Step < PulseSteps && KEY_FLAG(Arrow); Step++) {
        SET_DAC_COLOUR(Entry, uint8_t(Step), 0, uint8_t(Step));
        WAIT_MS(3);
    }
    SET_DAC_COLOUR(Entry, 0, 0, 0);
}

void MOVE_MENU_SELECTION(MenuEntry* Entries, int16_t Count, int16_t& Selection,
                         const uint8_t* Normal, const uint8_t* Selected, AniObject Font,
                         int16_t Dir) {
    // The old entry goes back to its normal pattern before Selection changes, as nothing else
    // remembers its index.
    SHOW_ENTRY(Entries, Selection, Normal, Font);
    Selection += Dir == MenuUp ? -1 : 1;
    WRAP_MENU_SELECTION(Selection, Count);
    SHOW_ENTRY(Entries, Selection, Selected, Font);
    PULSE_ARROW_COLOUR(Dir);
}

void DRAW_MENU_ITEMS(MenuEntry* Entries, int16_t Count, const uint8_t* Normal, AniObject Font) {
    int16_t Widths[MaxEntries];
    for (int16_t I = 0; I < Count; I++) {
        Widths[I] = DRAW_TEXT(MenuLeft, ENTRY_TOP(I), Entries[I], Normal, Font, TextDraw);
    }
    // Presenting waits until all entries are drawn, which is why the widths are kept.
    for (int16_t I = 0; I < Count; I++) PRESENT_RECT(MenuLeft, ENTRY_TOP(I), Widths[I], TextHeight);
}

void FILL_MAIN_MENU_ITEMS(MenuEntry* Entries) {
    // The order fixes the result of MAIN_MENU: 0 for "Play ZuMbRaK" up to 6 for "Exit".
    static constexpr const char* Texts[MainMenuCount] = {
        "Play ZuMbRaK", "Monster IQ",       "Game speed", "Information",
        "Help",         "View high scores", "Exit",
    };
    for (int I = 0; I < MainMenuCount; I++) pc::sprintf(Entries[I], MenuEntryBytes, "%s", Texts[I]);
}

void FILL_IQ_MENU_ITEMS(MenuEntry* Entries) {
    pc::sprintf(Entries[0], MenuEntryBytes, "%s", "Monster IQ 0");
    pc::sprintf(Entries[1], MenuEntryBytes, "%s", "Monster IQ 100");
}

// BaseName selects four resources: "mainmenu" gives mainmenu.bck and mainmenu.set for the normal
// and selected patterns, then mainmenu.rgb and mainmenu.pic. The caller's Palette is overwritten
// with the menu's own.
int16_t RUN_MENU(const char* BaseName, MenuEntry* Entries, int16_t Count, uint8_t* Palette,
                 AniObject Font, int16_t Opening) {
    int16_t Selection = Opening;
    uint8_t* Normal = nullptr;
    uint8_t* Selected = nullptr;
    ALLOC_BLOCK(Normal, 1, PatternBytes);
    ALLOC_BLOCK(Selected, 1, PatternBytes);
    char Name[ResourceNameBytes];
    pc::sprintf(Name, ResourceNameBytes, "%s%s", BaseName, ".bck");
    LOAD_PATTERN(Normal, Name);
    pc::sprintf(Name, ResourceNameBytes, "%s%s", BaseName, ".set");
    LOAD_PATTERN(Selected, Name);
    pc::sprintf(Name, ResourceNameBytes, "%s%s", BaseName, ".rgb");
    LOAD_RGB(Palette, Name);
    // Black goes first so that the picture and entries are not seen being built up; SHOW_PALETTE
    // reveals them together.
    BLACK_OUT_PALETTE();
    pc::sprintf(Name, ResourceNameBytes, "%s%s", BaseName, ".pic");
    SHOW_PIC(Name);
    // Must come after the picture and before the entries, which are drawn over the captured copy.
    CAPTURE_SCREEN();
    DRAW_MENU_ITEMS(Entries, Count, Normal, Font);
    SHOW_PALETTE(Palette, 0, 0);
    for (;;) {
        SHOW_ENTRY(Entries, Selection, Selected, Font);
        if (KEY_FLAG(KeyUp)) {
            MOVE_MENU_SELECTION(Entries, Count, Selection, Normal, Selected, Font, MenuUp);
        }
        if (KEY_FLAG(KeyDown)) {
            MOVE_MENU_SELECTION(Entries, Count, Selection, Normal, Selected, Font, MenuDown);
        }
        // Tested after the arrows, so a move and its pulse finish before a choice is taken.
        if (KEY_FLAG(KeySpace)) break;
    }
    SHOW_PALETTE(Palette, 1, 0);
    FREE_BLOCK(Normal);
    FREE_BLOCK(Selected);
    return Selection;
}

} // namespace

int16_t MAIN_MENU(uint8_t* Palette, AniObject Font) {
    MenuEntry Entries[MainMenuCount];
    FILL_MAIN_MENU_ITEMS(Entries);
    int16_t Choice = RUN_MENU("mainmenu", Entries, MainMenuCount, Palette, Font, LastMainChoice);
    LastMainChoice = Choice;
    return Choice;
}

// Returns the entry's index, 0 or 1, not the IQ figure in its text.
int16_t IQ_MENU(uint8_t* Palette, AniObject Font) {
    MenuEntry Entries[IqMenuCount];
    FILL_IQ_MENU_ITEMS(Entries);
    int16_t Choice = RUN_MENU("iqmenu", Entries, IqMenuCount, Palette, Font, LastIqChoice);
    LastIqChoice = Choice;
    return Choice;
}
