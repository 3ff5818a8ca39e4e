// The game speed page: GameSpeed as three digits, Right and Left within 0 to 100, Space
// to keep it. The value reaches the settings file at shutdown.
#include "screens/speed.h"

#include "base/guard.h"
#include "graphics/blitter.h"
#include "graphics/text.h"
#include "machine/fade.h"
#include "machine/keyboard.h"
#include "machine/music.h"
#include "machine/timing.h"
#include "machine/vga.h"
#include "resources/picture.h"

namespace {

constexpr int16_t NumberLeft = 85;
constexpr int16_t NumberTop = 130;
constexpr uint16_t PassMilliseconds = 50;
constexpr int NumberBytes = 20;

// "%03d"; the font has no minus, so a negative value from the settings file shows its
// minus as the underscore.
void FORMAT_SPEED(int16_t Value, char* Text) {
    pc::sprintf(Text, NumberBytes, "%03d", Value);
    if (Text[0] == '-') Text[0] = '_';
}

// One arrow step: the old number off, the value moved and held within 0 to 100, the new
// number on, and the wider of the two shown. The sum is taken in 32 bits, so that the
// extremes of a 16-bit value from the file end at 0 and 100 too.
void STEP_SPEED(int16_t& Value, int Step, const uint8_t* Pattern, AniObject Font) {
    char Text[NumberBytes];
    FORMAT_SPEED(Value, Text);
    int16_t Before = DRAW_TEXT(NumberLeft, NumberTop, Text, Pattern, Font, TextErase);
    int Next = Value + Step;
    if (Next < 0) Next = 0;
    if (Next > SlowestSpeed) Next = SlowestSpeed;
    Value = int16_t(Next);
    FORMAT_SPEED(Value, Text);
    int16_t After = DRAW_TEXT(NumberLeft, NumberTop, Text, Pattern, Font, TextDraw);
    PRESENT_RECT(NumberLeft, NumberTop, Before > After ? Before : After, TextHeight);
}

} // namespace

void SPEED_PAGE(uint8_t* Palette, AniObject Font) {
    int16_t Value = GameSpeed;
    uint8_t* Pattern = nullptr;
    ALLOC_BLOCK(Pattern, 1, PatternBytes);
    LOAD_PATTERN(Pattern, "speed.atr");
    LOAD_RGB(Palette, "speed.rgb");
    BLACK_OUT_PALETTE();
    SHOW_PIC("speed.pic");
    CAPTURE_SCREEN();
    SHOW_PALETTE(Palette, 0, 0);
    char Text[NumberBytes];
    FORMAT_SPEED(Value, Text);
    int16_t Width = DRAW_TEXT(NumberLeft, NumberTop, Text, Pattern, Font, TextDraw);
    PRESENT_RECT(NumberLeft, NumberTop, Width, TextHeight);
    for (;;) {
        WAIT_MS(PassMilliseconds);
        if (KEY_FLAG(KeyRight)) STEP_SPEED(Value, 1, Pattern, Font);
        if (KEY_FLAG(KeyLeft)) STEP_SPEED(Value, -1, Pattern, Font);
        if (KEY_FLAG(KeySpace)) break;
    }
    SHOW_PALETTE(Palette, 1, 0);
    FREE_BLOCK(Pattern);
    GameSpeed = Value;
}
