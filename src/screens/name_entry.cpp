// The name typed behind a new high score: keys read from the console with a blinking
// cursor, each character drawn as it comes and rubbed out by Backspace.
#include "screens/name_entry.h"

#include "graphics/blitter.h"
#include "graphics/text.h"
#include "machine/console.h"
#include "machine/timing.h"
#include "resources/files.h"

namespace {

constexpr uint16_t BlinkTicks = 5; // about 0.27 s on, as long off

bool NAME_KEY_ACCEPTED(int Key) {
    return (Key >= 'A' && Key <= 'Z') || (Key >= 'a' && Key <= 'z') || (Key >= '0' && Key <= '9') ||
           Key == NameKeyBackspace || Key == NameKeyEnter || Key == NameKeySpace;
}

// Draws one character of the name, or erases it, and returns its width.
int16_t NAME_CHARACTER(int16_t X, int16_t Y, char Character, const uint8_t* Pattern, AniObject Font,
                       int16_t Mode) {
    char Text[2] = {Character, 0};
    return DRAW_TEXT(X, Y, Text, Pattern, Font, Mode);
}

// Waits the ticks given, or less when a key is waiting at the console.
void WAIT_TICKS_OR_KEY(uint16_t Ticks) {
    uint32_t Start = TICK_COUNT();
    while (TICK_COUNT() - Start < Ticks) {
        if (CONSOLE_KEY_AVAILABLE()) return;
    }
}

// One accepted key (a letter, a digit, Space, Backspace or Enter) while the cursor blinks
// at the place given.
int WAIT_NAME_KEY(int16_t X, int16_t Y, const uint8_t* Pattern, AniObject Font) {
    for (;;) {
        int16_t Width = DRAW_TEXT(X, Y, "_", Pattern, Font, TextDraw);
        PRESENT_RECT(X, Y, Width, TextHeight);
        WAIT_TICKS_OR_KEY(BlinkTicks);
        DRAW_TEXT(X, Y, "_", Pattern, Font, TextErase);
        PRESENT_RECT(X, Y, Width, TextHeight);
        WAIT_TICKS_OR_KEY(BlinkTicks);
        if (!CONSOLE_KEY_AVAILABLE()) continue;
        int Key = CONSOLE_READ_KEY();
        // An extended key comes as 0 and then its code; the code is dropped.
        if (Key == 0) CONSOLE_READ_KEY();
        if (NAME_KEY_ACCEPTED(Key)) return Key;
    }
}

} // namespace

void NAME_ENTRY(NameEntry& Entry, char* Slot, const uint8_t* Pattern, AniObject Font) {
    int16_t Count = 0;
    int16_t Widths[ScoreLineBytes];
    int Key;
    do {
        Key = WAIT_NAME_KEY(Entry.X, Entry.Y, Pattern, Font);
        if (Key == NameKeyEnter) continue;
        if (Key == NameKeyBackspace) {
            if (Count == 0) continue;
            Count--;
            Entry.X -= NAME_CHARACTER(Entry.X - Widths[Count], Entry.Y, Slot[Entry.Start + Count],
                                      Pattern, Font, TextErase);
            PRESENT_RECT(Entry.X, Entry.Y, Widths[Count], TextHeight);
        } else if (Entry.X < NameRightLimit && Count < Entry.Limit) {
            Slot[Entry.Start + Count] = char(Key);
            Widths[Count] = NAME_CHARACTER(Entry.X, Entry.Y, char(Key), Pattern, Font, TextDraw);
            PRESENT_RECT(Entry.X, Entry.Y, Widths[Count], TextHeight);
            Entry.X += Widths[Count];
            Count++;
        }
    } while (Key != NameKeyEnter);
    Slot[Entry.Start + Count] = '\n';
    Slot[Entry.Start + Count + 1] = 0;
}
