// The last text drawn: where, what, in which colours and font, and the pixels of its
// glyphs' frames and of the work plane's area as the draw left them.
#include "graphics/drawn_text.h"

#include <cstring>

#include "graphics/blitter.h"
#include "graphics/text.h"
#include "resources/picture.h"

namespace {

constexpr int KeptTextBytes = 96;
constexpr int KeptGlyphBytes = 4096;
constexpr int KeptAreaBytes = PlaneWidth * 16;

struct DrawnText {
    bool Kept = false;
    int16_t X, Y, Width, Height; // the area the glyphs cover
    char Text[KeptTextBytes];
    uint8_t Pattern[PatternBytes];
    AniObject Font;
    ClipRectangle Clip;
    uint8_t* Work;
    int16_t FrameCount;             // the text's frames, each once
    int16_t Indices[KeptTextBytes]; // their places in the font
    AniFrame Frames[KeptTextBytes]; // their records
    uint8_t Pixels[KeptGlyphBytes]; // and their pixels, one after the other
    uint8_t Area[KeptAreaBytes];    // the work plane's area, row by row
};

DrawnText Last;

// The frame of a character, as DRAW_TEXT picks it; NoGlyph for a space's room.
int16_t FRAME_OF(char Character, AniObject Font) {
    int16_t Index = GLYPH_INDEX(Character);
    return Index < Font.Count ? Index : NoGlyph;
}

size_t FRAME_BYTES(const AniFrame& Frame) {
    return size_t(Frame.Width) * size_t(Frame.Height);
}

bool APART(const uint8_t* A, size_t ABytes, const uint8_t* B, size_t BBytes) {
    auto From = reinterpret_cast<uintptr_t>(A), To = reinterpret_cast<uintptr_t>(B);
    return From + ABytes <= To || To + BBytes <= From;
}

bool SAME_CLIP(const ClipRectangle& A, const ClipRectangle& B) {
    return A.Left == B.Left && A.Top == B.Top && A.Right == B.Right && A.Bottom == B.Bottom;
}

// Lists the text's frames in Last, each once; false when one has a negative size or shares
// pixels with another or with the pattern, as then a second draw need not repeat the first.
bool LIST_FRAMES(const char* Text, const uint8_t* Pattern, AniObject Font, int16_t& Height,
                 size_t& Bytes) {
    Last.FrameCount = 0;
    Height = 0;
    Bytes = 0;
    for (const char* Character = Text; *Character != 0; Character++) {
        int16_t Index = FRAME_OF(*Character, Font);
        if (Index == NoGlyph) continue;
        const AniFrame& Frame = Font.Frames[Index];
        if (Frame.Width < 0 || Frame.Height < 0) return false;
        bool Listed = false;
        for (int16_t F = 0; F < Last.FrameCount && !Listed; F++) {
            if (Last.Indices[F] == Index) {
                Listed = true;
            } else if (!APART(Frame.Pixels, FRAME_BYTES(Frame), Last.Frames[F].Pixels,
                              FRAME_BYTES(Last.Frames[F]))) {
                return false;
            }
        }
        if (Listed) continue;
        if (!APART(Frame.Pixels, FRAME_BYTES(Frame), Pattern, PatternBytes)) return false;
        Last.Indices[Last.FrameCount] = Index;
        Last.Frames[Last.FrameCount] = Frame;
        Last.FrameCount++;
        if (Frame.Height > Height) Height = Frame.Height;
        Bytes += FRAME_BYTES(Frame);
    }
    return true;
}

} // namespace

bool SAME_TEXT_DRAWN(int16_t X, int16_t Y, const char* Text, const uint8_t* Pattern, AniObject Font,
                     int16_t& Width) {
    if (!Last.Kept || X != Last.X || Y != Last.Y || Font.Frames != Last.Font.Frames ||
        Font.Count != Last.Font.Count || Blitter.WorkBuffer != Last.Work ||
        !SAME_CLIP(Blitter.ClipRect, Last.Clip) || std::strcmp(Text, Last.Text) != 0 ||
        std::memcmp(Pattern, Last.Pattern, PatternBytes) != 0) {
        return false;
    }
    const uint8_t* Kept = Last.Pixels;
    for (int16_t F = 0; F < Last.FrameCount; F++) {
        const AniFrame& Frame = Font.Frames[Last.Indices[F]];
        const AniFrame& Then = Last.Frames[F];
        if (Frame.Pixels != Then.Pixels || Frame.Width != Then.Width ||
            Frame.Height != Then.Height) {
            return false;
        }
        size_t Bytes = FRAME_BYTES(Frame);
        if (Bytes > 0 && std::memcmp(Frame.Pixels, Kept, Bytes) != 0) return false;
        Kept += Bytes;
    }
    const uint8_t* Row = Blitter.WorkBuffer + PIXEL_OFFSET(X, Y);
    for (int16_t R = 0; R < Last.Height; R++, Row += PlaneWidth) {
        if (std::memcmp(Row, Last.Area + R * Last.Width, size_t(Last.Width)) != 0) return false;
    }
    Width = Last.Width;
    return true;
}

void KEEP_TEXT_DRAWN(int16_t X, int16_t Y, const char* Text, const uint8_t* Pattern, AniObject Font,
                     int16_t Width) {
    Last.Kept = false;
    size_t Length = std::strlen(Text);
    int16_t Height;
    size_t Bytes;
    if (Length >= size_t(KeptTextBytes) || Width < 0 ||
        !LIST_FRAMES(Text, Pattern, Font, Height, Bytes)) {
        return;
    }
    const ClipRectangle& Clip = Blitter.ClipRect;
    if (Bytes > size_t(KeptGlyphBytes) || int(Width) * Height > KeptAreaBytes || X < 0 || Y < 0 ||
        X < Clip.Left || Y < Clip.Top || X + Width > Clip.Right || Y + Height > Clip.Bottom ||
        X + Width > PlaneWidth || Y + Height > PlaneHeight) {
        return;
    }
    Last.X = X;
    Last.Y = Y;
    Last.Width = Width;
    Last.Height = Height;
    std::memcpy(Last.Text, Text, Length + 1);
    std::memcpy(Last.Pattern, Pattern, PatternBytes);
    Last.Font = Font;
    Last.Clip = Clip;
    Last.Work = Blitter.WorkBuffer;
    uint8_t* Kept = Last.Pixels;
    for (int16_t F = 0; F < Last.FrameCount; F++) {
        size_t FrameBytes = FRAME_BYTES(Last.Frames[F]);
        if (FrameBytes > 0) std::memcpy(Kept, Last.Frames[F].Pixels, FrameBytes);
        Kept += FrameBytes;
    }
    const uint8_t* Row = Blitter.WorkBuffer + PIXEL_OFFSET(X, Y);
    for (int16_t R = 0; R < Height; R++, Row += PlaneWidth) {
        std::memcpy(Last.Area + R * Width, Row, size_t(Width));
    }
    Last.Kept = true;
}
