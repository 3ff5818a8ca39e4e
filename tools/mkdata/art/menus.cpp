// The two menu pictures. The program draws the entries at x 110, y 60 + 12 i on the panel;
// the arrow marks are drawn in colours 30 (up) and 31 (down), which the menu pulses.
#include "page_parts.h"

#include <cmath>

namespace art {

namespace {

constexpr int UpMark = 30, DownMark = 31;

// A light plate with an arrow on it in the given colour, pointing up or down.
void ARROW_MARK(Canvas C, int X, int Y, bool Up, int Mark) {
    BEVEL(C, X, Y, 15, 11, Panel + 6, 10);
    for (int Row = 0; Row < 5; ++Row) {
        int Y0 = Up ? Y + 3 + Row : Y + 7 - Row;
        for (int I = -Row; I <= Row; ++I) PUT(C, X + 7 + I, Y0, Mark);
    }
}

// Lines running to the horizon, as a floor below the menu.
void FLOOR_GRID(Canvas C, int Horizon) {
    for (int Y = Horizon; Y < PictureHeight; ++Y) {
        double Depth = static_cast<double>(Y - Horizon) / (PictureHeight - Horizon);
        for (int X = 0; X < PictureWidth; ++X)
            PUT(C, X, Y, DITHER(Sky, SkyCount, 0.15 + 0.25 * Depth, X, Y));
    }
    for (int K = 1; K < 9; ++K) {
        int Y = Horizon + K * K * (PictureHeight - Horizon) / 64;
        for (int X = 0; X < PictureWidth; ++X) PUT(C, X, Y, AccentC + 4 + K);
    }
    for (int K = -12; K <= 12; ++K)
        LINE(C, 160 + K * 6, Horizon, 160 + K * 40, PictureHeight - 1, AccentC + 8);
}

void MOTION_LINES(Canvas C, int X, int Y, int H) {
    for (int I = 0; I < 4; ++I)
        LINE(C, X - 6 - 4 * I, Y + I * H / 4, X - 16 - 6 * I, Y + I * H / 4, AccentA + 8 - I);
}

void DRAW_MAIN_MENU(const Sources& Data, uint8_t* Pixels) {
    Canvas C{Pixels};
    BACKDROP(C, 0.0, 0.55, 17, 140);
    FLOOR_GRID(C, 156);
    BIG_TITLE(C, Data, 6, "ZuMbRaK", 4);
    PANEL(C, 98, 52, 150, 98);
    ARROW_MARK(C, 228, 57, true, UpMark);
    ARROW_MARK(C, 228, 134, false, DownMark);
    // the chase, at the sides of the menu
    SPRITE(C, FRAME_OF(Data, "man_r.ani", 3), 30, 86, 3);
    MOTION_LINES(C, 34, 92, 28);
    SPRITE(C, FRAME_OF(Data, "disk.ani", 0), 14, 134, 2);
    SPRITE(C, FRAME_OF(Data, "disk.ani", 6), 58, 134, 2);
    SPRITE(C, FRAME_OF(Data, "bad_l.ani", 0), 258, 70, 3);
    SPRITE(C, FRAME_OF(Data, "bad_l.ani", 5), 274, 116, 2);
    SPRITE(C, FRAME_OF(Data, "key.ani", 4), 12, 62, 2);
    SPRITE(C, FRAME_OF(Data, "clock.ani", 3), 62, 58, 2);
    BEVEL(C, 0, 166, PictureWidth, 34, Panel, RampCount);
    CAPTION(C, Data, 171, "Up and Down choose   Space confirms");
    CAPTION(C, Data, 185, "Qorvent 1997");
}

// The monster of the IQ menu, three times its size, asleep or wearing its thinking gear.
void BIG_MONSTER(Canvas C, const Sources& Data, int X, int Y, bool Clever) {
    SPRITE(C, FRAME_OF(Data, "bad_d.ani", Clever ? 0 : 6), X, Y, 3);
    const int S = 3;
    if (!Clever) {
        for (int Side = 0; Side < 2; ++Side) {
            int EX = X + (Side == 0 ? 3 : 7) * S;
            FILL(C, EX, Y + 2 * S, 3 * S, 4 * S, 11);
            FILL(C, EX, Y + 5 * S, 3 * S, 1, Outline);
            FILL(C, EX + 1, Y + 5 * S + 1, 3 * S - 2, 2, Outline);
        }
        TextRows Z = RAMP_ROWS(AccentA, RampCount, 1.0, 0.6);
        SHADOWED(C, Data, X + 40, Y - 4, "z", Z, Outline, 1);
        SHADOWED(C, Data, X + 46, Y - 12, "z", Z, Outline, 1);
        return;
    }
    // spectacles
    for (int Side = 0; Side < 2; ++Side) {
        int EX = X + (Side == 0 ? 3 : 7) * S + 4;
        int EY = Y + 4 * S + 1;
        for (int A = 0; A < 64; ++A) {
            double T = A * 3.14159265 * 2 / 64;
            PUT(C, EX + static_cast<int>(6.5 * std::cos(T)), EY + static_cast<int>(6 * std::sin(T)),
                18);
        }
    }
    LINE(C, X + 5 * S + 6, Y + 4 * S, X + 7 * S + 2, Y + 4 * S, 18);
    // a scholar's cap with its tassel
    for (int Row = 0; Row < 5; ++Row)
        FILL(C, X + 6 - Row * 2 + 10, Y - 8 + Row, 22 + Row * 4 - 10, 1, Outline);
    FILL(C, X + 14, Y - 3, 14, 4, Outline);
    LINE(C, X + 21, Y - 7, X + 31, Y - 2, 4);
    FILL(C, X + 31, Y - 2, 2, 5, 4);
}

void DRAW_IQ_MENU(const Sources& Data, uint8_t* Pixels) {
    Canvas C{Pixels};
    BACKDROP(C, 0.05, 0.5, 23, 90);
    BIG_TITLE(C, Data, 8, "Monster IQ", 3);
    PANEL(C, 98, 52, 150, 36);
    ARROW_MARK(C, 228, 55, true, UpMark);
    ARROW_MARK(C, 228, 74, false, DownMark);
    TextRows Warm = RAMP_ROWS(AccentA, RampCount, 1.0, 0.55);
    TextRows Cool = RAMP_ROWS(AccentB, RampCount, 1.0, 0.55);
    const char* Heads[2] = {"IQ 0", "IQ 100"};
    const char* Lines[2][3] = {{"Runs straight on", "turns at random", "1 point a disk"},
                               {"Peeks into every", "side passage", "2 points a disk"}};
    // each panel's monster and heading stand centred as one group, the widest heading as
    // far from the frame as the monster
    const int Monster = 45, Gap = 6, Heading = TEXT_WIDTH(Data, Heads[1], 2) - 2;
    for (int Side = 0; Side < 2; ++Side) {
        int X = Side == 0 ? 6 : 162, W = 152, Middle = X + W / 2;
        int Left = Middle - (Monster + Gap + Heading) / 2;
        PANEL(C, X, 96, W, 98);
        BIG_MONSTER(C, Data, Left, 110, Side == 1);
        SHADOWED(C, Data, Left + Monster + Gap, 116, Heads[Side], Side == 0 ? Warm : Cool, Outline,
                 2);
        for (int L = 0; L < 3; ++L)
            CENTRED(C, Data, 152 + 12 * L, Lines[Side][L], Side == 0 ? Warm : Cool, Outline, 1,
                    Middle);
    }
}

const RegisterComposition MainMenu("mainmenu.pic", DRAW_MAIN_MENU);
const RegisterComposition IqMenu("iqmenu.pic", DRAW_IQ_MENU);

} // namespace

} // namespace art
