// The logo, game speed, information, hall of fame and ending pictures.
#include "page_parts.h"

#include <cmath>

namespace art {

namespace {

constexpr double Pi = 3.14159265358979323846;

void DRAW_LOGO(const Sources& Data, uint8_t* Pixels) {
    Canvas C{Pixels};
    for (int Y = 0; Y < PictureHeight; ++Y)
        for (int X = 0; X < PictureWidth; ++X) {
            // The factor 1.3 squeezes the glow into ellipses wider than they are high. The shade
            // is 0.75 at (160, 80) and falls below 0 from a distance of 142.5 on.
            double D = std::hypot(X - 160.0, (Y - 80.0) * 1.3);
            PUT(C, X, Y, DITHER(Sky, SkyCount, 0.75 - D / 190.0, X, Y));
        }
    STARS(C, 5, 60, 0, 0, PictureWidth, PictureHeight, AccentA + 4, 8);
    // the emblem: a ring lit from above with a tail, and a gold ball in its orbit
    const double CX = 160, CY = 62;
    for (int Y = 10; Y < 116; ++Y)
        for (int X = 100; X < 220; ++X) {
            double DX = X + 0.5 - CX, DY = Y + 0.5 - CY, D = std::hypot(DX, DY);
            // Band is 0 on the circle of radius 34 and reaches 1 six pixels to either side, so the
            // ring covers radii 28 to 40. The division by D below therefore never meets a zero.
            double Band = std::fabs(D - 34) / 6.0;
            if (Band < 1) {
                // Straight above the centre DY / D is -1 and Lit is 0.95; straight below it is
                // 0.05. The DX term adds light on the left. V then mixes 0.7 parts of the band's
                // rounding with 0.3 parts of this light.
                double Lit = 0.5 - 0.45 * DY / D - 0.2 * DX / D;
                double V = (1 - Band * Band) * 0.7 + 0.3 * Lit;
                PUT(C, X, Y, DITHER(AccentA, RampCount, V, X, Y));
            }
        }
    // the tail of the Q, a tapering stroke out of the ring's lower right
    for (int T = 0; T < 24; ++T) {
        // The half width shrinks from 4.5 to 1.51 over the 24 steps, so the stroke goes from nine
        // values of W (-4 to 4) down to three (-1 to 1).
        double Half = 4.5 - T * 0.13;
        for (int W = -5; W <= 5; ++W) {
            if (std::abs(W) > Half) continue;
            // T moves down and to the right while W moves across that diagonal, since it is added
            // to X and taken from Y.
            int X = static_cast<int>(CX + 20 + T * 0.9 + W * 0.6);
            int Y = static_cast<int>(CY + 20 + T * 0.9 - W * 0.6);
            PUT(C, X, Y, DITHER(AccentA, RampCount, 0.95 - std::abs(W) / (Half + 1) * 0.5, X, Y));
            // Steps of 0.9 and 0.6 cut to whole pixels can leave holes between neighbouring
            // strokes; a second, slightly darker pixel to the right closes them.
            PUT(C, X + 1, Y,
                DITHER(AccentA, RampCount, 0.9 - std::abs(W) / (Half + 1) * 0.5, X, Y));
        }
    }
    // An offset of 24 left and 24 up is a distance of about 33.9, so this ball sits on the middle
    // of the ring at radius 34. It is drawn after the ring to lie on top of it.
    BALL(C, CX - 24, CY - 24, 8, AccentC, RampCount);
    BALL(C, CX, CY, 14, AccentB, RampCount);
    BIG_TITLE(C, Data, 118, "Qorvent", 3);
    for (int X = 70; X < 250; ++X)
        PUT(C, X, 150, DITHER(AccentA, RampCount, 1.0 - std::fabs(X - 160.0) / 90.0, X, 150));
    CENTRED(C, Data, 160, "presents", RAMP_ROWS(AccentB, RampCount, 1.0, 0.6), Outline, 1);
}

// An hourglass in a brass frame, the sand half run through: a picture of time given away.
void HOURGLASS(Canvas C, int CX, int Top, int Height) {
    const int Bottom = Top + Height - 1, Plate = 6, Half = 24;
    const int GlassTop = Top + Plate, GlassBottom = Bottom - Plate;
    // For the call with Top 118 and Height 73 the glass runs from row 124 to 184, Middle is 154
    // and Reach is 30. The rows named below are for that call.
    const double Middle = (GlassTop + GlassBottom) / 2.0, Reach = (GlassBottom - GlassTop) / 2.0;
    // the glass: two bulbs that meet in a narrow neck
    auto WIDTH = [&](int Y) {
        // The clamp is needed at the lowest row: 184.5 - 154 over 30 is just above 1, where the
        // sine would turn back.
        double T = std::min(std::fabs(Y + 0.5 - Middle) / Reach, 1.0);
        // Half the glass's width in a row: 1.5 at the neck and 19 at the plates. It is never 0, so
        // the pixel loop can divide by it.
        return 1.5 + 17.5 * std::pow(std::sin(T * Pi / 2), 0.6);
    };
    auto GLASS = [&](int X, int Y) {
        return Y >= GlassTop && Y <= GlassBottom && std::fabs(X + 0.5 - CX) <= WIDTH(Y);
    };
    // the sand: a level in the upper bulb, a heap in the lower one
    auto SAND = [&](int X, int Y) {
        // The upper level lies 13.5 rows above the neck, which fills rows 141 to 153.
        if (Y < Middle) return Y >= Middle - Reach * 0.45;
        // The heap peaks near row 170 in the middle and falls away to row 181 at 19 pixels out.
        // SAND knows nothing of the glass's outline, so it must be asked only for pixels that
        // GLASS accepts.
        return Y >= GlassBottom - 14 + 11 * std::pow(std::fabs(X + 0.5 - CX) / 19.0, 1.4);
    };
    for (int Y = GlassTop; Y <= GlassBottom; ++Y)
        for (int X = CX - 20; X <= CX + 20; ++X) {
            if (!GLASS(X, Y)) continue;
            double Side = std::fabs(X + 0.5 - CX) / WIDTH(Y);
            int Colour = DITHER(Panel, RampCount, 0.08 + 0.1 * (1 - Side), X, Y);
            if (SAND(X, Y))
                Colour =
                    DITHER(Panel, RampCount, 0.95 - 0.35 * Side - (Y < Middle ? 0.1 : 0), X, Y);
            // A glass pixel with a neighbour outside belongs to the outline, which replaces sand
            // and background alike. The first and last rows become outline from side to side.
            if (!GLASS(X - 1, Y) || !GLASS(X + 1, Y) || !GLASS(X, Y - 1) || !GLASS(X, Y + 1))
                Colour = AccentA + 8;
            PUT(C, X, Y, Colour);
        }
    // the glass catches the light on the left of its upper bulb
    for (int Y = GlassTop + 3; Y < GlassTop + 12; ++Y)
        PUT(C, CX - static_cast<int>(WIDTH(Y)) + 3, Y, AccentA + 14);
    // the thin stream through the neck
    for (int Y = static_cast<int>(Middle) - 2; Y < GlassBottom - 12; ++Y) PUT(C, CX, Y, Panel + 14);
    // the brass frame: two plates and two posts
    for (int Post : {CX - Half, CX + Half - 2}) {
        // Each post is three columns running from light on the left to dark on the right, and
        // stands only between the two plates.
        FILL(C, Post, GlassTop, 1, GlassBottom - GlassTop + 1, Title + 10);
        FILL(C, Post + 1, GlassTop, 1, GlassBottom - GlassTop + 1, Title + 6);
        FILL(C, Post + 2, GlassTop, 1, GlassBottom - GlassTop + 1, Title + 3);
    }
    BEVEL(C, CX - Half - 4, Top, 2 * Half + 7, Plate, Title, RampCount);
    BEVEL(C, CX - Half - 4, Bottom - Plate + 1, 2 * Half + 7, Plate, Title, RampCount);
}

void DRAW_SPEED(const Sources& Data, uint8_t* Pixels) {
    Canvas C{Pixels};
    // With a star count of 0 BACKDROP skips the stars, so the seed has no effect here.
    BACKDROP(C, 0.05, 0.55, 31, 0);
    BIG_TITLE(C, Data, 6, "Game speed", 3);
    PANEL(C, 12, 44, 296, 67);
    TextRows Body = RAMP_ROWS(Panel, RampCount, 1.0, 0.65);
    LINES(C, Data, 22, 52, 13,
          {"The number is the delay in milliseconds", "that every timer tick takes from the game",
           "Higher numbers make the game slower", "and 0 lets it run at full speed"},
          Body);
    PANEL(C, 12, 118, 200, 30);
    TextRows Label = RAMP_ROWS(AccentA, RampCount, 1.0, 0.6);
    SHADOWED(C, Data, 22, 130, "Delay", Label, Outline);
    // the program draws the value at (85, 130)
    WELL(C, 81, 126, 30, 16, Panel, RampCount);
    SHADOWED(C, Data, 118, 130, "ms a tick", Label, Outline);
    PANEL(C, 12, 154, 200, 37);
    TextRows Keys = RAMP_ROWS(AccentB, RampCount, 1.0, 0.6);
    LINES(C, Data, 22, 161, 13, {"Left and Right change it", "Space keeps it"}, Keys);
    // Rows 118 to 190, the same span as the two panels on its left taken together.
    HOURGLASS(C, 261, 118, 73);
}

void DRAW_INFO(const Sources& Data, uint8_t* Pixels) {
    Canvas C{Pixels};
    BACKDROP(C, 0.0, 0.5, 41, 70);
    BIG_TITLE(C, Data, 4, "ZuMbRaK", 3);
    SHADOWED(C, Data, 252, 12, "v2.0", RAMP_ROWS(AccentA, RampCount, 1.0, 0.5), Outline, 2);
    const char* Items[6] = {"man_r.ani", "disk.ani",  "key.ani",
                            "out.ani",   "clock.ani", "bad_l.ani"};
    // The plates are 21 pixels across and stand 26 apart, which leaves 5 pixels between
    // neighbours.
    for (int I = 0; I < 6; ++I) BADGE(C, FRAME_OF(Data, Items[I], 2), 84 + I * 26, 34);
    PANEL(C, 10, 56, 300, 120);
    TextRows Body = RAMP_ROWS(Panel, RampCount, 1.0, 0.65);
    LINES(C, Data, 20, 63, 12,
          {"A maze game in five sectors", "Collect the disks for points",
           "Keep clear of the monsters", "Take the key that opens the exit",
           "Reach the exit before the clock runs out", "The clock bonus sets the time back to 50",
           "Three spare lives wait at the bottom right"},
          Body);
    TextRows Maker = RAMP_ROWS(AccentA, RampCount, 1.0, 0.55);
    CENTRED(C, Data, 152, "Written by Qorvent in 1997", Maker, Outline);
    CAPTION(C, Data, 184, "Space takes you back to the menu");
}

// A gold cup, 24 pixels wide.
void CUP(Canvas C, int X, int Y) {
    for (int J = 0; J < 14; ++J) {
        // Whole-number division keeps the bowl at half width 11 for its first five rows, then
        // narrows it faster and faster to 4 in the last one: 13 * 13 / 24 is 7.
        int Half = 11 - J * J / 24;
        for (int I = -Half; I <= Half; ++I)
            PUT(C, X + 12 + I, Y + J,
                DITHER(AccentA, RampCount, 0.9 - (I + Half) / (2.5 * Half + 1) - J * 0.02, I, J));
    }
    for (int J = 2; J < 9; ++J) {
        // J / 3 moves both handles inward by one column at J = 3 and again at J = 6, along with
        // the narrowing bowl.
        PUT(C, X - 1 + J / 3, Y + J, AccentA + 8);
        PUT(C, X + 25 - J / 3, Y + J, AccentA + 5);
    }
    FILL(C, X + 10, Y + 14, 5, 4, AccentA + 7);
    FILL(C, X + 6, Y + 18, 13, 3, AccentA + 10);
    // Repaints the lowest of the foot's three rows as a shadow, so it must follow the fill above.
    FILL(C, X + 6, Y + 20, 13, 1, AccentA + 4);
}

void DRAW_TOP10(const Sources& Data, uint8_t* Pixels) {
    Canvas C{Pixels};
    // The CLEAR_SKY call below repeats 0.0 and 0.6. Change them in both places, or the strip
    // behind the hints stands out from the sky.
    BACKDROP(C, 0.0, 0.6, 53, 80);
    BIG_TITLE(C, Data, 4, "Hall of Fame", 3);
    CUP(C, 8, 6);
    CUP(C, 288, 6);
    // The page is the same whether a name is asked for or the table is only shown.
    CLEAR_SKY(C, 35, 29, 0.0, 0.6);
    TextRows Hint = RAMP_ROWS(AccentB, RampCount, 1.0, 0.55);
    CENTRED(C, Data, 38, "In the ten: type your name, Enter keeps it", Hint, Outline);
    CENTRED(C, Data, 51, "Otherwise any key takes you back",
            RAMP_ROWS(AccentB, RampCount, 0.8, 0.45), Outline);
    // the panel runs on below the screen's edge: the ten lines fill it to the bottom
    PANEL(C, 24, 66, 272, 140);
    // the program writes line i at (55, 75 + 12 i); every other line has a lighter band
    for (int I = 0; I < 10; ++I) {
        // The band begins one row above the text, so the rank at Y + 1 shares row 75 + 12 i with
        // the line the program writes.
        int Y = 74 + 12 * I;
        if (I % 2 == 0) VGRADIENT(C, 27, Y, 266, 12, Panel, RampCount, 0.22, 0.14);
        TextRows Rank = RAMP_ROWS(AccentA, RampCount, 1.0 - I * 0.03, 0.5);
        std::string N = std::to_string(I + 1);
        // Subtracting the width aligns the ranks on the right at x 49, so "10" ends where the
        // single digits do, clear of the text at x 55.
        SHADOWED(C, Data, 49 - TEXT_WIDTH(Data, N), Y + 1, N, Rank, Outline);
    }
}

void DRAW_END(const Sources& Data, uint8_t* Pixels) {
    Canvas C{Pixels};
    BACKDROP(C, 0.0, 1.0, 61, 120);
    for (int Y = 120; Y < PictureHeight; ++Y)
        for (int X = 60; X < 260; ++X) {
            double D = std::hypot(X - 160.0, Y - 206.0);
            // A halo from the ball's edge at radius 56 out to 90, fading from 1.0 to about 0.43.
            // The centre at row 206 is below the picture, so only the upper part shows. The loop's
            // start at row 120 cuts off the halo's tip, which the panel drawn later covers.
            if (D < 90 && D >= 56) PUT(C, X, Y, DITHER(Sky, SkyCount, 1.0 - (D - 56) / 60.0, X, Y));
        }
    BALL(C, 160, 206, 56, Title, RampCount);
    DISC(C, 160, 206, 40, Title + RampCount - 1);
    // dark hills against the dawn
    for (int X = 0; X < PictureWidth; ++X) {
        // The two waves add up to at most 13 either way, so the ridge stays between rows 163 and
        // 189. The hills come after the ball because they hide its lower part.
        int H = 176 + static_cast<int>(8 * std::sin(X * 0.031) + 5 * std::sin(X * 0.077 + 1));
        for (int Y = H; Y < PictureHeight; ++Y) PUT(C, X, Y, Y == H ? Sky + 2 : Outline);
    }
    BIG_TITLE(C, Data, 8, "You escaped", 3);
    PANEL(C, 28, 46, 264, 76);
    TextRows Body = RAMP_ROWS(Panel, RampCount, 1.0, 0.65);
    const char* Lines[4] = {"All five sectors lie behind you and",
                            "the monsters are left in the maze", "As a reward the secret codes are",
                            "now written in the file"};
    for (int I = 0; I < 4; ++I) CENTRED(C, Data, 54 + 12 * I, Lines[I], Body, Outline);
    CENTRED(C, Data, 104, "ZUMBRAK.END", RAMP_ROWS(AccentA, RampCount, 1.0, 0.5), Outline);
    // Both sprites are drawn after the hills so that they stand in front of them.
    SPRITE(C, FRAME_OF(Data, "man_r.ani", 3), 60, 140, 3);
    SPRITE(C, FRAME_OF(Data, "key.ani", 3), 240, 150, 2);
    CAPTION(C, Data, 186, "Press any key");
}

// Each object ties a picture name to its drawing function. BUILD_ARCHIVE looks pictures up by the
// directory's names, so a name that differs from its entry there ends in a "no source" error.
const RegisterComposition Logo("logo.pic", DRAW_LOGO);
const RegisterComposition Speed("speed.pic", DRAW_SPEED);
const RegisterComposition Info("info.pic", DRAW_INFO);
const RegisterComposition Top10("top10.pic", DRAW_TOP10);
const RegisterComposition End("end.pic", DRAW_END);

} // namespace

} // namespace art
