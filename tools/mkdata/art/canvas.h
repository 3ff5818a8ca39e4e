// Drawing on a 320 x 200 picture of palette indices: the tools the game's pictures are
// composed with.
#pragma once

#include "compose.h"

#include <array>
#include <cstdint>
#include <string>

namespace art {

// Where each page palette keeps its colour ramps (palettes/*.txt say which colours).
inline constexpr int Sky = 48, SkyCount = 32;
inline constexpr int Panel = 80;
inline constexpr int AccentA = 96;
inline constexpr int AccentB = 112;
inline constexpr int Title = 128;
inline constexpr int AccentC = 144;
inline constexpr int RampCount = 16;

// The same places in the sector palettes.
inline constexpr int Wall = 48, Floor = 64, Status = 80, Glow = 96, Detail = 112, Wall2 = 128;

// Figure colours every palette shares.
inline constexpr int Black = 0, Outline = 1, White = 7;

struct Canvas {
    uint8_t* Px;
};

// The colours of the 11 rows of a line of text, top to bottom.
using TextRows = std::array<uint8_t, 11>;

void PUT(Canvas C, int X, int Y, int Colour);
int GET(Canvas C, int X, int Y);
void FILL(Canvas C, int X, int Y, int W, int H, int Colour);
// A shade V from 0 (first colour) to 1 (last) of a ramp, ordered-dithered at (X, Y).
int DITHER(int Base, int Count, double V, int X, int Y);
void VGRADIENT(Canvas C, int X, int Y, int W, int H, int Base, int Count, double Top,
               double Bottom);
// A raised box: lit top and left edges, shaded bottom and right, a gently shaded face.
void BEVEL(Canvas C, int X, int Y, int W, int H, int Base, int Count);
// A sunken box: the opposite lighting, and a dark face.
void WELL(Canvas C, int X, int Y, int W, int H, int Base, int Count);
void LINE(Canvas C, int X0, int Y0, int X1, int Y1, int Colour);
void DISC(Canvas C, double CX, double CY, double R, int Colour);
// A lit ball in a ramp, lit from the upper left.
void BALL(Canvas C, double CX, double CY, double R, int Base, int Count);
void STARS(Canvas C, unsigned Seed, int Count, int X, int Y, int W, int H, int Base, int Span);
uint32_t HASH(uint32_t A, uint32_t B = 0, uint32_t C = 0);

// Text in the game's font: letters, digits, spaces and the marks . , :
TextRows RAMP_ROWS(int Base, int Count, double Top, double Bottom);
TextRows PATTERN_ROWS(const Sources& Data, const std::string& Pattern);
int TEXT_WIDTH(const Sources& Data, const std::string& Text, int Scale = 1);
int TEXT(Canvas C, const Sources& Data, int X, int Y, const std::string& Text, const TextRows& Rows,
         int Scale = 1);
// Text with a drop shadow one (scaled) pixel down and right.
int SHADOWED(Canvas C, const Sources& Data, int X, int Y, const std::string& Text,
             const TextRows& Rows, int Shadow, int Scale = 1);
// Text ringed by an outline colour, with a drop shadow below it.
int OUTLINED(Canvas C, const Sources& Data, int X, int Y, const std::string& Text,
             const TextRows& Rows, int Edge, int Scale);
int CENTRED(Canvas C, const Sources& Data, int Y, const std::string& Text, const TextRows& Rows,
            int Shadow, int Scale = 1, int Middle = 160);

// A frame of an animation, enlarged Scale times; index 0 stays transparent.
void SPRITE(Canvas C, const SourceFrame& Frame, int X, int Y, int Scale = 1);

} // namespace art
