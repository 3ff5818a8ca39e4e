// The off-screen planes, the clipping rectangle and the block copies between them.
#pragma once

#include <cstdint>

inline constexpr int PlaneWidth = 320;
inline constexpr int PlaneHeight = 200;
inline constexpr uint16_t PlaneBytes = 64000;
inline constexpr uint16_t PlaneAllocation = 64002; // two spare bytes behind the plane

struct ClipRectangle {
    int16_t Left, Top, Right, Bottom; // half-open
};

struct BlitterState {
    uint8_t* WorkBuffer = nullptr;
    uint8_t* BackgroundBuffer = nullptr;
    uint8_t* Screen = nullptr; // the VGA plane at A000h
    ClipRectangle ClipRect = {0, 0, PlaneWidth, PlaneHeight};
};

extern BlitterState Blitter;

void ALLOC_FRAME_BUFFERS(uint8_t*& Background, uint8_t*& Work, uint8_t*& Palette);
void SET_FRAME_BUFFERS(uint8_t* Background, uint8_t* Work);
void SET_CLIP_RECT(int16_t Left, int16_t Top, int16_t Right, int16_t Bottom);
void CAPTURE_SCREEN();
void DRAW_SPRITE(const uint8_t* Pixels, int16_t X, int16_t Y, int16_t Width, int16_t Height);
void RESTORE_RECT(int16_t X, int16_t Y, int16_t Width, int16_t Height);
void PRESENT_RECT(int16_t X, int16_t Y, int16_t Width, int16_t Height);
// Clips the rectangle in place; false when nothing of it is inside.
bool CLIP_BOX(int16_t& X, int16_t& Y, int16_t& Width, int16_t& Height);
uint16_t PIXEL_OFFSET(int16_t X, int16_t Y);
