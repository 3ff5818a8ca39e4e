// Pictures, palettes and text colour patterns.
#pragma once

#include <cstdint>

inline constexpr int PictureBytes = 64000;
inline constexpr int PatternBytes = 88; // 11 rows x 8 palette indices

void LOAD_RGB(uint8_t* Palette, const char* Name);
void LOAD_PIC(const char* Name, uint8_t* Buffer);
void SHOW_PIC(const char* Name);
// Copies a whole picture to the screen.
void SHOW_ON_SCREEN(const uint8_t* Picture);
void LOAD_PATTERN(uint8_t* Pattern, const char* Name);
void LOAD_PICTURE(const char* BaseName, uint8_t* Palette);
