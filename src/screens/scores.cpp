// The high-score page: the new score merged into the top ten by sorting, and a name typed
// behind it on the console when it made the table.
#include "screens/scores.h"

#include <cstdlib>
#include <cstring>

#include "base/guard.h"
#include "graphics/blitter.h"
#include "graphics/text.h"
#include "machine/console.h"
#include "machine/fade.h"
#include "machine/keyboard.h"
#include "resources/files.h"
#include "resources/picture.h"
#include "screens/name_entry.h"

namespace {

constexpr int WorkingSlots = ScoreLines + 1; // the ten lines and the new score
constexpr int16_t NotShown = ScoreLines;     // the row of a score that missed the table
constexpr int16_t TableLeft = 55;
constexpr int16_t TableTop = 75;
constexpr int16_t TableLineHeight = 12;
// Room for "%04d " of any 16-bit score, the minus and a fifth digit included.
constexpr int KeyTextBytes = 8;

// Takes the line break off the end of a slot read from the file, and keeps the line short
// enough that the break fits back in.
void CUT_LINE_BREAK(char* Slot) {
    size_t Length = strnlen(Slot, ScoreLineBytes - 1);
    if (Length > 0 && Slot[Length - 1] == '\n') Length--;
    if (Length > ScoreLineBytes - 2) Length = ScoreLineBytes - 2;
    Slot[Length] = 0;
}

void PUT_LINE_BREAK(char* Slot) {
    size_t Length = strnlen(Slot, ScoreLineBytes - 2);
    Slot[Length] = '\n';
    Slot[Length + 1] = 0;
}

} // namespace

int COMPARE_SCORE_LINES(const void* A, const void* B) {
    return std::strcmp(static_cast<const char*>(B), static_cast<const char*>(A));
}

void HIGH_SCORE_PAGE(AniObject Font, uint8_t* Palette, int16_t Score) {
    KEYBOARD_REMOVE();
    LOAD_PICTURE("top10", Palette);
    CAPTURE_SCREEN();
    uint8_t* Normal = nullptr;
    uint8_t* Typed = nullptr;
    ALLOC_BLOCK(Normal, 1, PatternBytes);
    ALLOC_BLOCK(Typed, 1, PatternBytes);
    LOAD_PATTERN(Normal, "top10.bck");
    LOAD_PATTERN(Typed, "top10.set");

    ScoreSlot Slots[WorkingSlots] = {};
    LOAD_SCORES(Slots);
    for (int I = 0; I < ScoreLines; I++) CUT_LINE_BREAK(Slots[I]);
    char KeyText[KeyTextBytes];
    pc::sprintf(KeyText, KeyTextBytes, "%04d ", Score);
    pc::sprintf(Slots[NotShown], ScoreLineBytes, "%s", KeyText);
    std::qsort(Slots, WorkingSlots, ScoreLineBytes, COMPARE_SCORE_LINES);

    int16_t Row = NotShown;
    NameEntry Entry = {};
    for (int16_t I = 0; I < ScoreLines; I++) {
        int16_t Y = TableTop + TableLineHeight * I;
        int16_t Width = DRAW_TEXT(TableLeft, Y, Slots[I], Normal, Font, TextDraw);
        PRESENT_RECT(TableLeft, Y, Width, TextHeight);
        if (std::strcmp(Slots[I], KeyText) == 0) {
            Row = I;
            Entry.Y = Y;
            Entry.X = TableLeft + Width;
        }
    }
    SHOW_PALETTE(Palette, 0, 0);

    if (Row == NotShown) {
        if (CONSOLE_READ_KEY() == 0) CONSOLE_READ_KEY();
    } else {
        Entry.Start = int16_t(std::strlen(KeyText));
        // The name, its line break and the terminating zero stay within the slot.
        Entry.Limit = int16_t(ScoreLineBytes - 2 - Entry.Start);
        NAME_ENTRY(Entry, Slots[Row], Typed, Font);
        for (int I = 0; I < ScoreLines; I++) {
            if (I != Row) PUT_LINE_BREAK(Slots[I]);
        }
        SAVE_SCORES(Slots);
    }

    FREE_BLOCK(Normal);
    FREE_BLOCK(Typed);
    SHOW_PALETTE(Palette, 1, 0);
    KEYBOARD_INSTALL();
}
