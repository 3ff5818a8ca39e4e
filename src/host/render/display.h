// The picture of the display, made the same way for the window and for the headless
// captures: mode 13h through the DAC, text cells through the console fonts.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/machine.h"

namespace render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0xRRGGBB, row after row
};

// A 6-bit DAC component on the 8-bit scale: (v << 2) | (v >> 4).
inline uint8_t expand6(uint8_t v) {
    return uint8_t((v << 2) | (v >> 4));
}

// Mode 13h as 320x200; 80x25 text as 720x400 in 9x16 cells; 80x50 text as 640x400 in
// 8x8 cells. Blink and cursor phases follow the display's clock.
Image render_display(const pc::Display& display);

} // namespace render
