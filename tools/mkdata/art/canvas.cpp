/*
 * Draws shapes, shaded boxes and scattered stars into a picture of one palette index per byte. The
 * drawing functions all write through PUT, which drops points outside the picture, so shapes may
 * hang over an edge without clipping of their own. A Canvas is passed by value but holds just a
 * pointer, so calls share the same pixels and later drawing covers earlier. Shaded shapes turn a
 * brightness into a ramp colour with DITHER.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// The 4 x 4 ordered-dither thresholds, 0 to 15.
constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

} // namespace

void PUT(Canvas C, int X, int Y, int Colour) {
    if (X >= 0 && X < PictureWidth && Y >= 0 && Y < PictureHeight)
        C.Px[Y * PictureWidth + X] = static_cast<uint8_t>(Colour);
}

int GET(Canvas C, int X, int Y) {
    if (X < 0 || X >= PictureWidth || Y < 0 || Y >= PictureHeight) return 0;
    return C.Px[Y * PictureWidth + X];
}

void FILL(Canvas C, int X, int Y, int W, int H, int Colour) {
    for (int J = Y; J < Y + H; ++J)
        for (int I = X; I < X + W; ++I) PUT(C, I, J, Colour);
}

// With Count 16, a V of 0.5 becomes 7.5: the fraction gives 8, which exceeds thresholds 0 to 7, so
// half the pixels of each 4 x 4 tile get colour 8 and the rest 7. The tile follows the coordinates
// passed in, so neighbouring shapes continue one pattern.
int DITHER(int Base, int Count, double V, int X, int Y) {
    V = std::clamp(V, 0.0, 1.0) * (Count - 1);
    int Low = static_cast<int>(V);
    double Frac = V - Low;
    int Step = Frac * 16 > Bayer[Y & 3][X & 3] + 0.5 ? 1 : 0;
    return Base + std::min(Low + Step, Count - 1);
}

void VGRADIENT(Canvas C, int X, int Y, int W, int H, int Base, int Count, double Top,
               double Bottom) {
    for (int J = 0; J < H; ++J) {
        // Dividing by H - 1 gives the last row exactly Bottom; a single row would divide by zero
        // and takes Top.
        double V = H > 1 ? Top + (Bottom - Top) * J / (H - 1) : Top;
        for (int I = 0; I < W; ++I) PUT(C, X + I, Y + J, DITHER(Base, Count, V, X + I, Y + J));
    }
}

void BEVEL(Canvas C, int X, int Y, int W, int H, int Base, int Count) {
    VGRADIENT(C, X, Y, W, H, Base, Count, 0.62, 0.40);
    for (int I = 0; I < W; ++I) {
        PUT(C, X + I, Y, Base + Count - 1);
        PUT(C, X + I, Y + 1, Base + Count * 3 / 4);
        PUT(C, X + I, Y + H - 1, Base);
        PUT(C, X + I, Y + H - 2, Base + Count / 5);
    }
    // The first and last rows are left out, so the corners keep the colours of the horizontal
    // edges.
    for (int J = 1; J < H - 1; ++J) {
        PUT(C, X, Y + J, Base + Count - 2);
        PUT(C, X + W - 1, Y + J, Base + 1);
    }
}

void WELL(Canvas C, int X, int Y, int W, int H, int Base, int Count) {
    VGRADIENT(C, X, Y, W, H, Base, Count, 0.02, 0.16);
    for (int I = 0; I < W; ++I) {
        PUT(C, X + I, Y, Base);
        PUT(C, X + I, Y + H - 1, Base + Count * 3 / 4);
    }
    // Here the sides run the full height and are drawn last, so they own the corners.
    for (int J = 0; J < H; ++J) {
        PUT(C, X, Y + J, Base);
        PUT(C, X + W - 1, Y + J, Base + Count / 2);
    }
}

void LINE(Canvas C, int X0, int Y0, int X1, int Y1, int Colour) {
    int DX = std::abs(X1 - X0), DY = -std::abs(Y1 - Y0);
    int SX = X0 < X1 ? 1 : -1, SY = Y0 < Y1 ? 1 : -1, E = DX + DY;
    for (;;) {
        PUT(C, X0, Y0, Colour);
        if (X0 == X1 && Y0 == Y1) break;
        // Both tests use the error from before either step, so one pass can move diagonally: (0,0)
        // to (2,1) draws (0,0), (1,1), (2,1).
        int E2 = 2 * E;
        if (E2 >= DY) E += DY, X0 += SX;
        if (E2 <= DX) E += DX, Y0 += SY;
    }
}

void DISC(Canvas C, double CX, double CY, double R, int Colour) {
    for (int Y = static_cast<int>(CY - R) - 1; Y <= CY + R + 1; ++Y)
        for (int X = static_cast<int>(CX - R) - 1; X <= CX + R + 1; ++X) {
            // Distance is measured from the pixel's centre, hence the half.
            double DX = X + 0.5 - CX, DY = Y + 0.5 - CY;
            if (DX * DX + DY * DY <= R * R) PUT(C, X, Y, Colour);
        }
}

void BALL(Canvas C, double CX, double CY, double R, int Base, int Count) {
    for (int Y = static_cast<int>(CY - R) - 1; Y <= CY + R + 1; ++Y)
        for (int X = static_cast<int>(CX - R) - 1; X <= CX + R + 1; ++X) {
            double DX = (X + 0.5 - CX) / R, DY = (Y + 0.5 - CY) / R;
            double D2 = DX * DX + DY * DY;
            if (D2 > 1) continue;
            // The square root is the height of the sphere's surface, real because D2 is at most 1
            // here. At the centre L is 0.7, a shade of about 0.74.
            double L = -0.45 * DX - 0.55 * DY + 0.7 * std::sqrt(1 - D2);
            PUT(C, X, Y, DITHER(Base, Count, 0.12 + 0.88 * std::max(0.0, L), X, Y));
        }
}

uint32_t HASH(uint32_t A, uint32_t B, uint32_t C) {
    uint32_t H =
        A * 0x9E3779B1u ^ (B + 0x7F4A7C15u) * 0x85EBCA77u ^ (C + 0x165667B1u) * 0xC2B2AE3Du;
    H ^= H >> 15;
    H *= 0x2C1B3C6Du;
    H ^= H >> 12;
    H *= 0x297A2D39u;
    H ^= H >> 15;
    return H;
}

// Positions depend only on Seed and the star's number, so a picture can be repeated. W, H and Span
// must not be zero, being divisors. With Span 4, stars of offset 3 also get four neighbours of
// offset 1.
void STARS(Canvas C, unsigned Seed, int Count, int X, int Y, int W, int H, int Base, int Span) {
    for (int I = 0; I < Count; ++I) {
        uint32_t R = HASH(Seed, I);
        int SX = X + static_cast<int>(R % W), SY = Y + static_cast<int>((R >> 12) % H);
        int Bright = static_cast<int>((R >> 24) % Span);
        PUT(C, SX, SY, Base + Bright);
        if (Bright == Span - 1) {
            PUT(C, SX + 1, SY, Base + Bright / 2);
            PUT(C, SX - 1, SY, Base + Bright / 2);
            PUT(C, SX, SY + 1, Base + Bright / 2);
            PUT(C, SX, SY - 1, Base + Bright / 2);
        }
    }
}

void SPRITE(Canvas C, const SourceFrame& Frame, int X, int Y, int Scale) {
    for (int J = 0; J < Frame.Height; ++J)
        for (int I = 0; I < Frame.Width; ++I) {
            uint8_t P = Frame.Pixels[J * Frame.Width + I];
            if (P != 0) FILL(C, X + I * Scale, Y + J * Scale, Scale, Scale, P);
        }
}

} // namespace art
