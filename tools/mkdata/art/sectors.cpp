// The five sector pictures, drawn from their maps: shaded wall blocks in each sector's own
// look, a quiet floor, a header rail for the messages and the status bar at the bottom.
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr int CellW = 14, CellH = 12;
constexpr int MazeW = 22 * CellW, MazeH = 16 * CellH; // 308 x 192

enum Theme { Steel, Brick, Circuit, Ice, Magma };

struct Walls {
    const SourceMap* Map;
    bool At(int X, int Y) const {
        if (X < 0 || Y < 0 || X >= MazeW || Y >= MazeH) return true;
        return (*Map)[(Y / CellH) * 22 + X / CellW] == 0;
    }
    bool Cell(int Col, int Row) const {
        if (Col < 0 || Row < 0 || Col >= 22 || Row >= 16) return true;
        return (*Map)[Row * 22 + Col] == 0;
    }
};

// How many wall pixels lie between (X, Y) and the floor, looking one way, up to Limit.
int DEPTH(const Walls& M, int X, int Y, int DX, int DY, int Limit) {
    for (int D = 1; D <= Limit; ++D)
        if (!M.At(X + DX * D, Y + DY * D)) return D;
    return Limit + 1;
}

// The face of a wall pixel in each look, as a shade from 0 to 1 and the ramp it uses.
struct Ink {
    int Base;
    double V;
};

Ink STEEL_FACE(const Walls& M, int X, int Y) {
    int LX = X % CellW, LY = Y % CellH, Col = X / CellW, Row = Y / CellH;
    double V = 0.55 - 0.25 * LY / CellH;
    // a seam where two plates meet
    if ((LX == 0 && M.Cell(Col - 1, Row)) || (LY == 0 && M.Cell(Col, Row - 1))) V = 0.22;
    if ((LX == 1 && M.Cell(Col - 1, Row)) || (LY == 1 && M.Cell(Col, Row - 1))) V = 0.72;
    if ((LX == 3 || LX == 10) && (LY == 3 || LY == 8)) return {Detail, 0.95};
    if ((LX == 4 || LX == 11) && (LY == 4 || LY == 9)) return {Detail, 0.25};
    if (HASH(Col, Row) % 5 == 0 && LY >= 5 && LY <= 6 && LX >= 4 && LX <= 9)
        return {Wall2, LY == 5 ? 0.8 : 0.4};
    return {Wall, V};
}

Ink BRICK_FACE(int X, int Y) {
    int Course = Y / 4, LY = Y % 4;
    int Shift = (Course % 2) * 5;
    int Brick = (X + Shift) / 10, LX = (X + Shift) % 10;
    if (LY == 3 || LX == 9) return {Detail, 0.35};
    double V = 0.35 + 0.3 * ((HASH(Brick, Course) % 100) / 100.0);
    if (LY == 0) V += 0.25;
    if (LX == 0) V += 0.12;
    if (HASH(Brick, Course, 7) % 9 == 0) return {Wall2, V};
    return {Wall, V};
}

Ink CIRCUIT_FACE(const Walls& M, int X, int Y) {
    int LX = X % CellW, LY = Y % CellH, Col = X / CellW, Row = Y / CellH;
    uint32_t H = HASH(Col, Row, 3);
    // a chip on some cells, with its pins
    if (H % 4 == 0 && M.Cell(Col + 1, Row) == M.Cell(Col, Row)) {
        if (LX >= 3 && LX <= 10 && LY >= 3 && LY <= 8)
            return {Detail, LY == 3 ? 0.6 : (LX == 4 && LY == 4) ? 0.9 : 0.25};
        if ((LY == 2 || LY == 9) && LX >= 4 && LX <= 9 && LX % 2 == 0) return {Glow, 0.8};
    }
    // copper traces along the middle of the cell, joining neighbouring walls
    bool Across = LY == 6 && (M.Cell(Col - 1, Row) || LX >= 6) && (M.Cell(Col + 1, Row) || LX <= 6);
    bool Down = LX == 6 && (M.Cell(Col, Row - 1) || LY >= 6) && (M.Cell(Col, Row + 1) || LY <= 6);
    if (Across || Down) return {Glow, 0.55};
    if (LX == 6 && LY == 6) return {Glow, 0.9};
    return {Wall, 0.38 + 0.06 * ((X + Y) % 3 == 0)};
}

Ink ICE_FACE(int X, int Y) {
    double V = 0.6 + 0.25 * std::sin((X * 0.7 + Y * 1.3) * 0.35) * std::sin((X - Y) * 0.21);
    uint32_t H = HASH(X, Y, 11);
    if (H % 97 == 0) return {Detail, 1.0};
    if ((X + 2 * Y) % 23 == 0) V += 0.2;
    return {Wall, V};
}

Ink MAGMA_FACE(int X, int Y) {
    // cracks where two slowly varying waves cross zero
    double A = std::sin(X * 0.31 + std::sin(Y * 0.23) * 2.1) + std::sin(Y * 0.41 + X * 0.05);
    double B = std::sin(X * 0.17 - Y * 0.29 + 1.3);
    if (std::fabs(A) < 0.16) return {Glow, 0.85 - std::fabs(A) * 3};
    if (std::fabs(B) < 0.07) return {Glow, 0.45};
    return {Wall, 0.30 + 0.1 * std::sin(X * 0.9 + Y * 0.4)};
}

Ink FACE(Theme T, const Walls& M, int X, int Y) {
    switch (T) {
    case Steel: return STEEL_FACE(M, X, Y);
    case Brick: return BRICK_FACE(X, Y);
    case Circuit: return CIRCUIT_FACE(M, X, Y);
    case Ice: return ICE_FACE(X, Y);
    case Magma: return MAGMA_FACE(X, Y);
    }
    return {Wall, 0.5};
}

int FLOOR_PIXEL(Theme T, const Walls& M, int X, int Y) {
    double V = 0.35;
    int LX = X % CellW, LY = Y % CellH;
    switch (T) {
    case Steel: V = (LX == 0 || LY == 0) ? 0.5 : 0.3; break;
    case Brick:
        V = 0.3 + 0.2 * ((HASH(X / 7, Y / 6) % 4) / 4.0) - (X % 7 == 0 || Y % 6 == 0) * 0.15;
        break;
    case Circuit: V = (LX == 7 && LY == 6) ? 0.7 : 0.25; break;
    case Ice: V = 0.35 + 0.15 * std::sin((X + Y) * 0.25); break;
    case Magma: V = 0.3 + 0.2 * std::sin(X * 0.13 + std::sin(Y * 0.2)) * std::sin(Y * 0.17); break;
    }
    // the walls cast a soft shadow down and to the right
    if (M.At(X - 1, Y - 1) || M.At(X - 2, Y - 2))
        V -= 0.22;
    else if (M.At(X - 3, Y - 3))
        V -= 0.1;
    return DITHER(Floor, RampCount, V, X, Y);
}

int WALL_PIXEL(Theme T, const Walls& M, int X, int Y) {
    Ink F = FACE(T, M, X, Y);
    int Up = DEPTH(M, X, Y, 0, -1, 3), Down = DEPTH(M, X, Y, 0, 1, 3);
    int Left = DEPTH(M, X, Y, -1, 0, 3), Right = DEPTH(M, X, Y, 1, 0, 3);
    // the rim of each block: lit where it faces up or left, dark where it faces down or right
    if (Down == 1 || Right == 1) return Wall + 1;
    if (Up == 1 || Left == 1) return Wall + RampCount - 1;
    if (Down == 2 || Right == 2) return Wall + 4;
    if (Up == 2 || Left == 2) return Wall + RampCount - 4;
    if (T == Magma && (Down == 3 || Up == 3 || Left == 3 || Right == 3)) return Wall2 + 6;
    return DITHER(F.Base, RampCount, F.V, X, Y);
}

void HEADER(Canvas C, const Sources& Data, int Sector, const char* Name) {
    BEVEL(C, 0, 0, PictureWidth, 12, Status, RampCount);
    // a calm dark strip where the game shows its messages
    WELL(C, 96, 0, 136, 12, Status, RampCount);
    TextRows Silver = PATTERN_ROWS(Data, "sector.bck");
    SHADOWED(C, Data, 5, 2, "Sector " + std::to_string(Sector + 1), Silver, Status, 1);
    int W = TEXT_WIDTH(Data, Name);
    SHADOWED(C, Data, 314 - W, 2, Name, Silver, Status, 1);
}

void STATUS_BAR(Canvas C, const Sources& Data) {
    const int Top = 180;
    BEVEL(C, 0, Top, PictureWidth, PictureHeight - Top, Status, RampCount);
    TextRows Silver = PATTERN_ROWS(Data, "sector.bck");
    // score: the label ends before x 94, the digits sit at (94, 186)
    int W = TEXT_WIDTH(Data, "Score");
    SHADOWED(C, Data, 88 - W, 186, "Score", Silver, Status, 1);
    WELL(C, 91, 183, 42, 15, Status, RampCount);
    // the key slot at (152, 184)
    WELL(C, 149, 182, 21, 17, Status, RampCount);
    for (int I = 0; I < 3; ++I) PUT(C, 155 + I * 4, 190, Status + 6);
    // the clock: the label ends before x 203, the digits sit at (203, 186)
    W = TEXT_WIDTH(Data, "Time");
    SHADOWED(C, Data, 197 - W, 186, "Time", Silver, Status, 1);
    WELL(C, 200, 183, 29, 15, Status, RampCount);
    // the spare lives at x 270, 286 and 302
    WELL(C, 266, 182, 53, 17, Status, RampCount);
    // a figure in the corner: the player's face, as the game's badge
    SPRITE(C, FRAME_OF(Data, "man_r.ani", 2), 8, 184);
    for (int X = 28; X < 58; X += 4) PUT(C, X, 190, Status + 10);
}

void DRAW_SECTOR(const Sources& Data, uint8_t* Pixels, int Sector, Theme T, const char* Name) {
    Canvas C{Pixels};
    char MapName[16];
    std::snprintf(MapName, sizeof MapName, "sector%02d.are", Sector);
    Walls M{&MAP_OF(Data, MapName)};
    for (int Y = 0; Y < PictureHeight; ++Y)
        for (int X = 0; X < PictureWidth; ++X)
            PUT(C, X, Y, M.At(X, Y) ? WALL_PIXEL(T, M, X, Y) : FLOOR_PIXEL(T, M, X, Y));
    HEADER(C, Data, Sector, Name);
    STATUS_BAR(C, Data);
}

void DRAW_SECTOR0(const Sources& D, uint8_t* P) {
    DRAW_SECTOR(D, P, 0, Steel, "Steel Works");
}
void DRAW_SECTOR1(const Sources& D, uint8_t* P) {
    DRAW_SECTOR(D, P, 1, Brick, "Brick Cellar");
}
void DRAW_SECTOR2(const Sources& D, uint8_t* P) {
    DRAW_SECTOR(D, P, 2, Circuit, "Circuit Board");
}
void DRAW_SECTOR3(const Sources& D, uint8_t* P) {
    DRAW_SECTOR(D, P, 3, Ice, "Ice Caves");
}
void DRAW_SECTOR4(const Sources& D, uint8_t* P) {
    DRAW_SECTOR(D, P, 4, Magma, "Magma Core");
}

const RegisterComposition Sector0("sector00.pic", DRAW_SECTOR0);
const RegisterComposition Sector1("sector01.pic", DRAW_SECTOR1);
const RegisterComposition Sector2("sector02.pic", DRAW_SECTOR2);
const RegisterComposition Sector3("sector03.pic", DRAW_SECTOR3);
const RegisterComposition Sector4("sector04.pic", DRAW_SECTOR4);

} // namespace

} // namespace art
