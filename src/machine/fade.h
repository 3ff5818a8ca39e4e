// Palette fades: in from black, out to black or to the dim level of the pause.
#pragma once

#include <cstdint>

inline constexpr uint8_t DimLevel = 100;

// How 0 fades in, 1 fades out; with Dim 1 the fade starts or stops at the dim level
// instead of black.
void SHOW_PALETTE(const uint8_t* Palette, uint8_t How, uint8_t Dim);
void FADE_IN(const uint8_t* Palette, uint8_t Dim);
void FADE_OUT(const uint8_t* Palette, uint8_t Dim);
