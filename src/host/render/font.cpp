// One pixel of a character cell, from the font or, for the block elements, from geometry.
#include "host/render/font.h"

namespace render {

namespace {

// The light shade lights one pixel in four, each row shifted by two against the last.
bool light_shade(int x, int y) {
    return (x + 2 * (y & 1)) % 4 == 2;
}

} // namespace

bool glyph_pixel(uint8_t character, int x, int y, int cell_height, int screen_x, int screen_y) {
    switch (character) {
    case 0xB0: return light_shade(screen_x, screen_y);
    case 0xB1: return (screen_x + screen_y) % 2 == 0;
    case 0xB2: return !light_shade(screen_x, screen_y);
    case 0xDB: return true;
    case 0xDC: return y >= cell_height / 2;
    case 0xDD: return x < 4;
    case 0xDE: return x >= 4;
    case 0xDF: return y < cell_height / 2;
    default: break;
    }
    if (x >= 8) {
        if (character < 0xC0 || character > 0xDF) return false;
        x = 7;
    }
    uint8_t row = cell_height == 8 ? Glyphs8x8[character][y] : Glyphs8x16[character][y];
    return (row & (0x80 >> x)) != 0;
}

} // namespace render
