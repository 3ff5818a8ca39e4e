// The text drawn last, kept so that drawing it again over itself can be skipped.
//
// Drawing a text over what the same text drew, in the same colours, with the same font and
// clip box, leaves every pixel as it is: a glyph's pixels replace the plane's, and the
// font's frames already have the pattern's colours. A menu redraws its selected entry so
// on every pass of its loop. Drawing takes no time of the PC, so a skipped draw changes no
// time either.
#pragma once

#include <cstdint>

#include "resources/animation.h"

// Whether drawing the text now would change nothing, because the plane and the font are
// as the last kept draw of the same text left them; its width if so.
bool SAME_TEXT_DRAWN(int16_t X, int16_t Y, const char* Text, const uint8_t* Pattern, AniObject Font,
                     int16_t& Width);
// Keeps a text just drawn (with TextDraw), when it is small enough and stays inside the clip
// box, and its glyphs' frames do not share pixels with each other or the pattern.
void KEEP_TEXT_DRAWN(int16_t X, int16_t Y, const char* Text, const uint8_t* Pattern, AniObject Font,
                     int16_t Width);
