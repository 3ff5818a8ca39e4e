// Text drawn with the game's own font, as the program draws it: a space advances 6 pixels,
// every glyph its width and one pixel more.
#include "canvas.h"
#include "sources.h"

#include <algorithm>

namespace art {

namespace {

int GLYPH_INDEX(char Ch) {
    if (Ch >= 'a' && Ch <= 'z') return Ch - 'a';
    if (Ch >= 'A' && Ch <= 'Z') return Ch - 'A' + 26;
    if (Ch >= '0' && Ch <= '9') return Ch - '0' + 52;
    if (Ch == '_') return 62;
    throw DataError(std::string("the font has no glyph for '") + Ch + "'");
}

template <class Plot>
int WALK_TEXT(const Sources& Data, const std::string& Text, int Scale, Plot&& Draw) {
    int Advance = 0;
    for (char Ch : Text) {
        if (Ch == ' ') {
            Advance += 6 * Scale;
            continue;
        }
        const SourceFrame& G = FRAME_OF(Data, "font.ani", GLYPH_INDEX(Ch));
        Draw(G, Advance);
        Advance += (G.Width + 1) * Scale;
    }
    return Advance;
}

} // namespace

TextRows RAMP_ROWS(int Base, int Count, double Top, double Bottom) {
    TextRows Rows{};
    for (int R = 0; R < 11; ++R) {
        double V = Top + (Bottom - Top) * R / 10.0;
        Rows[R] = static_cast<uint8_t>(
            Base + std::clamp(static_cast<int>(V * (Count - 1) + 0.5), 0, Count - 1));
    }
    return Rows;
}

TextRows PATTERN_ROWS(const Sources& Data, const std::string& Pattern) {
    const SourcePattern& P = PATTERN_OF(Data, Pattern);
    TextRows Rows{};
    for (int R = 0; R < 11; ++R) Rows[R] = P[R * 8];
    return Rows;
}

int TEXT_WIDTH(const Sources& Data, const std::string& Text, int Scale) {
    return WALK_TEXT(Data, Text, Scale, [](const SourceFrame&, int) {});
}

int TEXT(Canvas C, const Sources& Data, int X, int Y, const std::string& Text, const TextRows& Rows,
         int Scale) {
    return WALK_TEXT(Data, Text, Scale, [&](const SourceFrame& G, int Advance) {
        for (int R = 0; R < G.Height; ++R)
            for (int Col = 0; Col < G.Width; ++Col)
                if (G.Pixels[R * G.Width + Col] != 0)
                    FILL(C, X + Advance + Col * Scale, Y + R * Scale, Scale, Scale, Rows[R]);
    });
}

int SHADOWED(Canvas C, const Sources& Data, int X, int Y, const std::string& Text,
             const TextRows& Rows, int Shadow, int Scale) {
    TextRows Dark{};
    Dark.fill(static_cast<uint8_t>(Shadow));
    TEXT(C, Data, X + Scale, Y + Scale, Text, Dark, Scale);
    return TEXT(C, Data, X, Y, Text, Rows, Scale);
}

int OUTLINED(Canvas C, const Sources& Data, int X, int Y, const std::string& Text,
             const TextRows& Rows, int Edge, int Scale) {
    TextRows Dark{};
    Dark.fill(static_cast<uint8_t>(Edge));
    for (int DY = -1; DY <= 1; ++DY)
        for (int DX = -1; DX <= 1; ++DX) TEXT(C, Data, X + DX, Y + DY, Text, Dark, Scale);
    TEXT(C, Data, X + Scale + 1, Y + Scale + 1, Text, Dark, Scale);
    return TEXT(C, Data, X, Y, Text, Rows, Scale);
}

int CENTRED(Canvas C, const Sources& Data, int Y, const std::string& Text, const TextRows& Rows,
            int Shadow, int Scale, int Middle) {
    int W = TEXT_WIDTH(Data, Text, Scale);
    int X = Middle - W / 2;
    if (Shadow >= 0) return SHADOWED(C, Data, X, Y, Text, Rows, Shadow, Scale);
    return TEXT(C, Data, X, Y, Text, Rows, Scale);
}

int DOTTED(Canvas C, const Sources& Data, int X, int Y, const std::string& Left,
           const std::string& Right, const TextRows& Rows, int Shadow, int Scale) {
    int W = SHADOWED(C, Data, X, Y, Left, Rows, Shadow, Scale);
    FILL(C, X + W + Scale, Y + 6 * Scale + Scale, 2 * Scale, 2 * Scale, Shadow);
    FILL(C, X + W, Y + 6 * Scale, 2 * Scale, 2 * Scale, Rows[6]);
    W += 3 * Scale;
    return W + SHADOWED(C, Data, X + W, Y, Right, Rows, Shadow, Scale);
}

} // namespace art
