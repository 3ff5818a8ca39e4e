// Text drawn from the font animation, coloured by a pattern, and the status line's numbers.
#pragma once

#include <cstdint>

#include "resources/animation.h"

inline constexpr int16_t TextHeight = 11;
inline constexpr int16_t TextDraw = 0;
inline constexpr int16_t TextErase = 1;

// The numbers of the status line at the foot of the play screen.
inline constexpr int16_t ScoreX = 94;
inline constexpr int16_t ClockX = 203;
inline constexpr int16_t NumbersY = 186;

inline constexpr int16_t NoGlyph = -1;

extern int16_t FlashToggle;
extern int16_t LastClockShown;

// The font frame of a character; NoGlyph for one the font has no frame for (a space).
int16_t GLYPH_INDEX(char Character);
int16_t DRAW_TEXT(int16_t X, int16_t Y, const char* Text, const uint8_t* Pattern, AniObject Font,
                  int16_t Mode);
void FLASH_TEXT(int16_t X, int16_t Y, const char* Text, const uint8_t* Pattern, AniObject Font);
int16_t SHOW_SCORE(int16_t Value, const uint8_t* Pattern, AniObject Font, int16_t Mode,
                   int16_t Present);
int16_t SHOW_CLOCK(int16_t Value, const uint8_t* Pattern, AniObject Font, int16_t Mode,
                   int16_t Present);
