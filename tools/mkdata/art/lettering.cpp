// Text drawn with the game's own font, as the program draws it: a space advances 6 pixels,
// every glyph its width and one pixel more. The font has no punctuation; the pictures draw
// a full stop, a comma and a colon of their own, two pixels wide, on the capitals' baseline.
#include "canvas.h"
#include "sources.h"

#include <algorithm>

namespace art {

namespace {

// Measuring and drawing share one walk along the string, so a measured width agrees with what is
// later drawn. The walk looks for a punctuation mark first and otherwise takes a frame of
// font.ani, numbered with small letters from 0, capitals from 26, digits from 52 and the
// underscore at 62. Any other character except a space throws DataError, even when only measuring.
// Colour is chosen per font row from a TextRows table, and shadows and outlines are extra dark
// passes laid down before the face.
int GLYPH_INDEX(char Ch) {
    if (Ch >= 'a' && Ch <= 'z') return Ch - 'a';
    if (Ch >= 'A' && Ch <= 'Z') return Ch - 'A' + 26;
    if (Ch >= '0' && Ch <= '9') return Ch - '0' + 52;
    if (Ch == '_') return 62;
    throw DataError(std::string("the font has no glyph for '") + Ch + "'");
}

// Lit holds indices into a two-pixel-wide bitmap, row * 2 + column, and each must be below 2 *
// Height. For example, 12 to 15 fill rows 6 and 7, and the comma's 16 is the left pixel of row 8.
SourceFrame MARK(int Height, std::initializer_list<int> Lit) {
    SourceFrame Mark{2, Height, std::vector<uint8_t>(2 * Height), ""};
    for (int Pixel : Lit) Mark.Pixels[Pixel] = 1;
    return Mark;
}

// The marks, by the rows of the font: the capitals stand in rows 0 to 7.
const SourceFrame* PUNCTUATION(char Ch) {
    // Static, because callers receive pointers to these marks.
    static const SourceFrame Stop = MARK(8, {12, 13, 14, 15});
    static const SourceFrame Comma = MARK(9, {12, 13, 14, 15, 16});
    static const SourceFrame Colon = MARK(8, {4, 5, 6, 7, 12, 13, 14, 15});
    if (Ch == '.') return &Stop;
    if (Ch == ',') return &Comma;
    if (Ch == ':') return &Colon;
    return nullptr;
}

template <class Plot>
int WALK_TEXT(const Sources& Data, const std::string& Text, int Scale, Plot&& Draw) {
    int Advance = 0;
    for (char Ch : Text) {
        if (Ch == ' ') {
            Advance += 6 * Scale;
            continue;
        }
        const SourceFrame* Mark = PUNCTUATION(Ch);
        // GLYPH_INDEX runs only when there is no mark, since it would throw for punctuation.
        const SourceFrame& G = Mark ? *Mark : FRAME_OF(Data, "font.ani", GLYPH_INDEX(Ch));
        Draw(G, Advance);
        Advance += (G.Width + 1) * Scale;
    }
    // The total keeps the gap after the last glyph; empty text gives 0.
    return Advance;
}

} // namespace

TextRows RAMP_ROWS(int Base, int Count, double Top, double Bottom) {
    TextRows Rows{};
    for (int R = 0; R < 11; ++R) {
        // Interpolates from Top at row 0 to Bottom at row 10, then rounds to a ramp step. With
        // Count 16, Top 1.0 and Bottom 0.6, the rows go from Base + 15 to Base + 9. The clamp
        // keeps fractions outside 0 to 1 within the ramp.
        double V = Top + (Bottom - Top) * R / 10.0;
        Rows[R] = static_cast<uint8_t>(
            Base + std::clamp(static_cast<int>(V * (Count - 1) + 0.5), 0, Count - 1));
    }
    return Rows;
}

TextRows PATTERN_ROWS(const Sources& Data, const std::string& Pattern) {
    const SourcePattern& P = PATTERN_OF(Data, Pattern);
    TextRows Rows{};
    // Takes the first pixel of each pattern row, eight entries apart, so variation across the
    // pattern is ignored.
    for (int R = 0; R < 11; ++R) Rows[R] = P[R * 8];
    return Rows;
}

int TEXT_WIDTH(const Sources& Data, const std::string& Text, int Scale) {
    return WALK_TEXT(Data, Text, Scale, [](const SourceFrame&, int) {});
}

int TEXT(Canvas C, const Sources& Data, int X, int Y, const std::string& Text, const TextRows& Rows,
         int Scale) {
    return WALK_TEXT(Data, Text, Scale, [&](const SourceFrame& G, int Advance) {
        // R counts font rows, not screen rows, so an enlarged row keeps one colour and a glyph may
        // not be taller than Rows has entries. Zero pixels leave the background showing.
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
    // The edge is one screen pixel wide at any scale; the pass after it adds a shadow beyond that
    // edge.
    for (int DY = -1; DY <= 1; ++DY)
        for (int DX = -1; DX <= 1; ++DX) TEXT(C, Data, X + DX, Y + DY, Text, Dark, Scale);
    TEXT(C, Data, X + Scale + 1, Y + Scale + 1, Text, Dark, Scale);
    return TEXT(C, Data, X, Y, Text, Rows, Scale);
}

int CENTRED(Canvas C, const Sources& Data, int Y, const std::string& Text, const TextRows& Rows,
            int Shadow, int Scale, int Middle) {
    int W = TEXT_WIDTH(Data, Text, Scale);
    int X = Middle - W / 2;
    // A negative Shadow means none.
    if (Shadow >= 0) return SHADOWED(C, Data, X, Y, Text, Rows, Shadow, Scale);
    return TEXT(C, Data, X, Y, Text, Rows, Scale);
}

} // namespace art
