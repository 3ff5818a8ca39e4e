// The keys of the name entry, read from the console with a blinking cursor.
#include "graphics/blitter.h"
#include "graphics/text.h"
#include "machine/console.h"
#include "machine/timing.h"
#include "screens/name_entry.h"
#include "screens/scores.h"

namespace {

constexpr uint16_t BlinkTicks = 5; // about 0.27 s on, as long off

bool NAME_KEY_ACCEPTED(int Key) {
    return (Key >= 'A' && Key <= 'Z') || (Key >= 'a' && Key <= 'z') || (Key >= '0' && Key <= '9') ||
           Key == NameKeyBackspace || Key == NameKeyEnter || Key == NameKeySpace;
}

} // namespace

void WAIT_TICKS_OR_KEY(uint16_t Ticks) {
    uint32_t Start = TICK_COUNT();
    while (TICK_COUNT() - Start < Ticks) {
        if (CONSOLE_KEY_AVAILABLE()) return;
    }
}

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
