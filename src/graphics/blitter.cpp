// The blitter: three planes, one clipping rectangle, transparent sprite copies and
// word-widened rectangle copies.
#include "graphics/blitter.h"

#include <cstring>

#include "base/bytes.h"
#include "base/guard.h"
#include "pc/pc.h"

BlitterState Blitter;

namespace {

// The plane at A000h of the machine the program runs on.
uint8_t* SCREEN_PLANE() {
    Blitter.Screen = pc::video_memory();
    return Blitter.Screen;
}

// Eight pixels of the plane with the sprite's drawn over them: a sprite's colour 0 is
// transparent, its other bytes replace the plane's.
uint64_t DRAWN_EIGHT(const uint8_t* Destination, const uint8_t* Source) {
    uint64_t Sprite, Plane;
    std::memcpy(&Sprite, Source, 8);
    std::memcpy(&Plane, Destination, 8);
    return (Plane & ~NONZERO_BYTES(Sprite)) | Sprite;
}

// A row of eight pixels or more ends with eight that overlap the ones before, as drawing
// a pixel twice leaves what drawing it once does. They are worked out before anything of
// the row is stored: a load that overlaps a store just made would wait for it.
void DRAW_ROW(uint8_t* Destination, const uint8_t* Source, int16_t Width) {
    if (Width < 8) {
        for (int16_t Column = 0; Column < Width; Column++) {
            if (Source[Column] != 0) Destination[Column] = Source[Column];
        }
        return;
    }
    uint64_t Last = DRAWN_EIGHT(Destination + Width - 8, Source + Width - 8);
    uint64_t First = DRAWN_EIGHT(Destination, Source);
    std::memcpy(Destination, &First, 8);
    for (int16_t Column = 8; Column + 8 < Width; Column += 8) {
        uint64_t Drawn = DRAWN_EIGHT(Destination + Column, Source + Column);
        std::memcpy(Destination + Column, &Drawn, 8);
    }
    std::memcpy(Destination + Width - 8, &Last, 8);
}

// The rows of figures and text, 8 to 32 bytes, move as two pieces of a fixed size that
// overlap, which the compiler copies in place; longer and shorter rows through a call.
void COPY_ROW(uint8_t* Destination, const uint8_t* Source, size_t Bytes) {
    if (Bytes >= 16 && Bytes <= 32) {
        std::memcpy(Destination, Source, 16);
        std::memcpy(Destination + Bytes - 16, Source + Bytes - 16, 16);
    } else if (Bytes >= 8 && Bytes < 16) {
        std::memcpy(Destination, Source, 8);
        std::memcpy(Destination + Bytes - 8, Source + Bytes - 8, 8);
    } else {
        std::memcpy(Destination, Source, Bytes);
    }
}

void COPY_WORD_ROWS(uint8_t* Destination, const uint8_t* Source, int16_t Rows, int16_t Words,
                    int16_t Skip) {
    size_t RowBytes = size_t(2 * Words);
    for (int16_t Row = 0; Row < Rows; Row++) {
        COPY_ROW(Destination, Source, RowBytes);
        Destination += RowBytes + Skip;
        Source += RowBytes + Skip;
    }
}

// Restores and presents move whole words from the even column at or left of x: the
// extra bytes fall in the planes' spare pair at worst. Gives the bytes written.
uint32_t COPY_RECT(uint8_t* Destination, const uint8_t* Source, int16_t X, int16_t Y, int16_t Width,
                   int16_t Height) {
    if (Width < 0 || !CLIP_BOX(X, Y, Width, Height)) return 0;
    uint16_t Start = PIXEL_OFFSET(X, Y) & ~1u;
    int16_t Words = int16_t(Width / 2 + 1);
    COPY_WORD_ROWS(Destination + Start, Source + Start, Height, Words,
                   int16_t(PlaneWidth - 2 * Words));
    return Height > 0 ? uint32_t(Height) * uint32_t(2 * Words) : 0;
}

} // namespace

void ALLOC_FRAME_BUFFERS(uint8_t*& Background, uint8_t*& Work, uint8_t*& Palette) {
    ALLOC_BLOCK(Background, PlaneAllocation, 1);
    ALLOC_BLOCK(Work, PlaneAllocation, 1);
    ALLOC_BLOCK(Palette, 768, 1);
}

void SET_FRAME_BUFFERS(uint8_t* Background, uint8_t* Work) {
    Blitter.BackgroundBuffer = Background;
    Blitter.WorkBuffer = Work;
    SCREEN_PLANE();
}

void SET_CLIP_RECT(int16_t Left, int16_t Top, int16_t Right, int16_t Bottom) {
    Blitter.ClipRect.Left = Left;
    Blitter.ClipRect.Top = Top;
    Blitter.ClipRect.Right = Right > PlaneWidth ? int16_t(PlaneWidth) : Right;
    Blitter.ClipRect.Bottom = Bottom > PlaneHeight ? int16_t(PlaneHeight) : Bottom;
}

bool CLIP_BOX(int16_t& X, int16_t& Y, int16_t& Width, int16_t& Height) {
    const ClipRectangle& Clip = Blitter.ClipRect;
    if (Y >= Clip.Bottom || X >= Clip.Right || X + Width <= Clip.Left || Y + Height <= Clip.Top) {
        return false;
    }
    if (X + Width > Clip.Right) Width = int16_t(Clip.Right - X);
    if (Y + Height > Clip.Bottom) Height = int16_t(Clip.Bottom - Y);
    if (X < Clip.Left) {
        Width = int16_t(Width - (Clip.Left - X));
        X = Clip.Left;
    }
    if (Y < Clip.Top) {
        Height = int16_t(Height - (Clip.Top - Y));
        Y = Clip.Top;
    }
    return true;
}

// y x 320 as y x 256 + y x 64.
uint16_t PIXEL_OFFSET(int16_t X, int16_t Y) {
    return uint16_t((Y << 8) + (Y << 6) + X);
}

void CAPTURE_SCREEN() {
    std::memcpy(Blitter.BackgroundBuffer, SCREEN_PLANE(), PlaneBytes);
    std::memcpy(Blitter.WorkBuffer, Blitter.BackgroundBuffer, PlaneBytes);
}

void DRAW_SPRITE(const uint8_t* Pixels, int16_t X, int16_t Y, int16_t Width, int16_t Height) {
    if (Width <= 0 || Height <= 0) return;
    int16_t ClippedX = X, ClippedY = Y, ClippedWidth = Width, ClippedHeight = Height;
    if (!CLIP_BOX(ClippedX, ClippedY, ClippedWidth, ClippedHeight)) return;
    const uint8_t* Source = Pixels;
    if (Y < Blitter.ClipRect.Top) Source += (Blitter.ClipRect.Top - Y) * Width;
    if (X < Blitter.ClipRect.Left) Source += Blitter.ClipRect.Left - X;
    uint8_t* Destination = Blitter.WorkBuffer + PIXEL_OFFSET(ClippedX, ClippedY);
    for (int16_t Row = 0; Row < ClippedHeight; Row++) {
        DRAW_ROW(Destination, Source, ClippedWidth);
        Source += Width;
        Destination += PlaneWidth;
    }
}

void RESTORE_RECT(int16_t X, int16_t Y, int16_t Width, int16_t Height) {
    COPY_RECT(Blitter.WorkBuffer, Blitter.BackgroundBuffer, X, Y, Width, Height);
}

void PRESENT_RECT(int16_t X, int16_t Y, int16_t Width, int16_t Height) {
    pc::video_written(COPY_RECT(SCREEN_PLANE(), Blitter.WorkBuffer, X, Y, Width, Height));
}
