// Pieces the full-screen pages share: the backdrop, the big title, panels and captions.
#pragma once

#include "canvas.h"

namespace art {

// The page's backdrop ramp from top to bottom, with a scatter of stars in its first accent.
void BACKDROP(Canvas C, double Top, double Bottom, unsigned Seed, int StarCount);
// The backdrop of the same ramp again over rows Y to Y + H - 1, clear of stars, for small
// text that a star beside it would confuse.
void CLEAR_SKY(Canvas C, int Y, int H, double Top, double Bottom);
// Big lettering in the title ramp, ringed dark, centred on Middle.
void BIG_TITLE(Canvas C, const Sources& Data, int Y, const std::string& Text, int Scale,
               int Middle = 160);
// A raised frame with a dark, softly shaded inside: the place for text.
void PANEL(Canvas C, int X, int Y, int W, int H);
// A line of small text, centred, in the panel ramp's light end.
void CAPTION(Canvas C, const Sources& Data, int Y, const std::string& Text, int Middle = 160);
// Body text lines, left aligned, one every Pitch rows.
void LINES(Canvas C, const Sources& Data, int X, int Y, int Pitch,
           std::initializer_list<const char*> Lines, const TextRows& Rows);
// A small round plate in the first accent with a sprite on it.
void BADGE(Canvas C, const SourceFrame& Frame, int X, int Y);

} // namespace art
