// Text drawn glyph by glyph from the font animation, coloured from a text pattern.
#include "graphics/text.h"

#include "graphics/blitter.h"
#include "graphics/drawn_text.h"
#include "machine/effects.h"
#include "pc/pc.h"

// Turns a string into font frames, recolours those frames in place, and draws them or restores the
// rectangles they cover while adding up the width. DRAW_TEXT does this for the flashing text, the
// score and the clock, whose callers present a rectangle of the width it returns. FlashToggle and
// LastClockShown last from call to call, so all flashing texts share one phase.
int16_t FlashToggle = 0;
int16_t LastClockShown = 0;

namespace {

constexpr int PatternColumns = 8;
constexpr int PatternRows = 11;
constexpr int16_t SpaceWidth = 6;

// The colours go into the font's own frame for good; a pixel once 0 stays transparent.
void DRAW_GLYPH(int16_t X, int16_t Y, const uint8_t* Pattern, AniFrame Frame, int16_t Mode) {
    // Pixels beyond the pattern's 8 by 11 keep their colours. Row 2, column 3 takes Pattern[19].
    for (int Row = 0; Row < Frame.Height && Row < PatternRows; Row++) {
        uint8_t* Pixel = Frame.Pixels + Row * Frame.Width;
        for (int Column = 0; Column < Frame.Width && Column < PatternColumns; Column++) {
            if (Pixel[Column] != 0) Pixel[Column] = Pattern[Row * PatternColumns + Column];
        }
    }
    // The recolouring above happens in any mode; a mode that is neither draw nor erase still
    // yields the width.
    if (Mode == TextDraw) {
        DRAW_SPRITE(Frame.Pixels, X, Y, Frame.Width, Frame.Height);
    } else if (Mode == TextErase) {
        RESTORE_RECT(X, Y, Frame.Width, Frame.Height);
    }
}

} // namespace

// Frames 0-25 are a-z, 26-51 A-Z, 52-61 the digits, 62 the underscore.
int16_t GLYPH_INDEX(char Character) {
    if (Character >= 'a' && Character <= 'z') return int16_t(Character - 'a');
    if (Character >= 'A' && Character <= 'Z') return int16_t(Character - 'A' + 26);
    if (Character >= '0' && Character <= '9') return int16_t(Character - '0' + 52);
    if (Character == '_') return 62;
    return NoGlyph;
}

// A character without a glyph in the font takes the room of a space.
int16_t DRAW_TEXT(int16_t X, int16_t Y, const char* Text, const uint8_t* Pattern, AniObject Font,
                  int16_t Mode) {
    int16_t Advance = 0;
    if (Mode == TextDraw && SAME_TEXT_DRAWN(X, Y, Text, Pattern, Font, Advance)) return Advance;
    for (const char* Character = Text; *Character != 0; Character++) {
        int16_t Index = GLYPH_INDEX(*Character);
        // The count check keeps a short font from being read past its end: with 52 frames, digits
        // become gaps.
        if (Index == NoGlyph || Index >= Font.Count) {
            Advance = int16_t(Advance + SpaceWidth);
            continue;
        }
        const AniFrame& Frame = Font.Frames[Index];
        DRAW_GLYPH(int16_t(X + Advance), Y, Pattern, Frame, Mode);
        // The blank column also follows the last glyph: frames 7 and 6 wide return 15.
        Advance = int16_t(Advance + Frame.Width + 1);
    }
    // Only here does Advance hold the full width that a skipped draw returns.
    if (Mode == TextDraw) KEEP_TEXT_DRAWN(X, Y, Text, Pattern, Font, Advance);
    return Advance;
}

void FLASH_TEXT(int16_t X, int16_t Y, const char* Text, const uint8_t* Pattern, AniObject Font) {
    int16_t Mode = TextDraw;
    if (FlashToggle != 0) {
        FlashToggle = 0;
        Mode = TextErase;
    } else {
        FlashToggle = 1;
    }
    int16_t Width = DRAW_TEXT(X, Y, Text, Pattern, Font, Mode);
    PRESENT_RECT(X, Y, Width, TextHeight);
}

int16_t SHOW_SCORE(int16_t Value, const uint8_t* Pattern, AniObject Font, int16_t Mode,
                   int16_t Present) {
    char Text[8];
    // The sign counts towards the four places: -5 gives "-005", its minus drawn as a gap. The
    // longest, "-32768", fits with its terminator.
    pc::sprintf(Text, sizeof Text, "%04d", Value);
    int16_t Width = DRAW_TEXT(ScoreX, NumbersY, Text, Pattern, Font, Mode);
    if (Present == 1) PRESENT_RECT(ScoreX, NumbersY, Width, TextHeight);
    return Width;
}

int16_t SHOW_CLOCK(int16_t Value, const uint8_t* Pattern, AniObject Font, int16_t Mode,
                   int16_t Present) {
    if (Value < 0) return 0;
    // Ticks once per change of value, even when erasing.
    if (Value != LastClockShown) {
        LastClockShown = Value;
        SOUND_CLOCK_TICK();
    }
    char Text[8];
    pc::sprintf(Text, sizeof Text, "%03d", Value);
    int16_t Width = DRAW_TEXT(ClockX, NumbersY, Text, Pattern, Font, Mode);
    if (Present == 1) PRESENT_RECT(ClockX, NumbersY, Width, TextHeight);
    return Width;
}
