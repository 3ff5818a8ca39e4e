// The VGA mode and the DAC palette.
#pragma once

#include <cstdint>

inline constexpr int PaletteBytes = 768; // 256 x (red, green, blue), 0-255 each

void SET_VIDEO_MODE(uint8_t Mode);
void SET_DAC_COLOUR(uint8_t Index, uint8_t Red, uint8_t Green, uint8_t Blue);
void BLACK_OUT_PALETTE();
void DISABLE_BLINK();
