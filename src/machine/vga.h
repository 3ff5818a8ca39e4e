// VGA mode, DAC palette and fades.
#pragma once

#include <cstdint>

inline constexpr int PaletteBytes = 768; // 256 x (red, green, blue), 0-255 each
inline constexpr uint8_t DimLevel = 100;

void SET_VIDEO_MODE(uint8_t Mode);
void SET_DAC_COLOUR(uint8_t Index, uint8_t Red, uint8_t Green, uint8_t Blue);
void BLACK_OUT_PALETTE();
void SHOW_PALETTE(const uint8_t* Palette, uint8_t How, uint8_t Dim);
void FADE_IN(const uint8_t* Palette, uint8_t Dim);
void FADE_OUT(const uint8_t* Palette, uint8_t Dim);
void DISABLE_BLINK();
