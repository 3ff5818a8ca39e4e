/*
 * Builds the parts that full-screen pages have in common out of gradient, bevel, text and sprite
 * calls on the canvas. Each function paints straight over what is already there and keeps nothing
 * between calls, so a page must draw from back to front: backdrop first, then panels, then
 * lettering and sprites.
 */
#include "page_parts.h"

namespace art {

void BACKDROP(Canvas C, double Top, double Bottom, unsigned Seed, int StarCount) {
    VGRADIENT(C, 0, 0, PictureWidth, PictureHeight, Sky, SkyCount, Top, Bottom);
    if (StarCount > 0) STARS(C, Seed, StarCount, 0, 0, PictureWidth, 150, AccentA + 6, 10);
}

void CLEAR_SKY(Canvas C, int Y, int H, double Top, double Bottom) {
    // Shade change per row of the full-height ramp. The strip meets the backdrop without a visible
    // edge only if Top and Bottom are the ones given to BACKDROP.
    double Step = (Bottom - Top) / (PictureHeight - 1);
    VGRADIENT(C, 0, Y, PictureWidth, H, Sky, SkyCount, Top + Step * Y, Top + Step * (Y + H - 1));
}

void BIG_TITLE(Canvas C, const Sources& Data, int Y, const std::string& Text, int Scale,
               int Middle) {
    int W = TEXT_WIDTH(Data, Text, Scale) - Scale;
    TextRows Rows = RAMP_ROWS(Title, RampCount, 1.0, 0.25);
    // a bright band across the upper third, as on polished metal
    Rows[1] = Title + RampCount - 1;
    // These fixed shades overwrite entries that RAMP_ROWS filled, so they must come after it.
    Rows[3] = Title + 9;
    Rows[4] = Title + 12;
    OUTLINED(C, Data, Middle - W / 2, Y, Text, Rows, Outline, Scale);
}

void PANEL(Canvas C, int X, int Y, int W, int H) {
    BEVEL(C, X, Y, W, H, Panel, RampCount);
    VGRADIENT(C, X + 3, Y + 3, W - 6, H - 6, Panel, RampCount, 0.16, 0.02);
    for (int I = X + 3; I < X + W - 3; ++I) PUT(C, I, Y + 3, Panel);
    for (int J = Y + 3; J < Y + H - 3; ++J) PUT(C, X + 3, J, Panel);
}

void CAPTION(Canvas C, const Sources& Data, int Y, const std::string& Text, int Middle) {
    int X = Middle - TEXT_WIDTH(Data, Text) / 2;
    OUTLINED(C, Data, X, Y, Text, RAMP_ROWS(Panel, RampCount, 1.0, 0.6), Outline, 1);
}

void LINES(Canvas C, const Sources& Data, int X, int Y, int Pitch,
           std::initializer_list<const char*> Lines, const TextRows& Rows) {
    for (const char* Line : Lines) {
        SHADOWED(C, Data, X, Y, Line, Rows, Outline, 1);
        Y += Pitch;
    }
}

void BADGE(Canvas C, const SourceFrame& Frame, int X, int Y) {
    // (7.5, 6.5) is the middle of a 15 x 13 sprite placed at X, Y. The disc's radius is 2 less
    // than the ball's, which leaves the ball showing as a rim.
    BALL(C, X + 7.5, Y + 6.5, 10.5, AccentA, 8);
    DISC(C, X + 7.5, Y + 6.5, 8.5, Panel + 1);
    SPRITE(C, Frame, X, Y);
}

} // namespace art
