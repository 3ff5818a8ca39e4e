// The console fonts of the text modes: 256 glyphs of 8x16 for 80x25 and of 8x8 for 80x50,
// one for every byte of the DOS code page, converted from Debian's VGA fonts at build time
// (the box-drawing bytes B3h-DAh drawn from their single and double lines).
#pragma once

#include <cstdint>

namespace render {

extern const uint8_t Glyphs8x16[256][16]; // bit 7 of a row is its leftmost pixel
extern const uint8_t Glyphs8x8[256][8];

// Whether a pixel of a character cell shows the foreground. Cells are 9 or 8 pixels wide:
// the ninth column repeats the eighth for the line-drawing bytes C0h-DFh and is
// background for every other byte. The shades B0h-B2h and the blocks DBh-DFh are drawn
// geometrically over the whole cell; the shades follow the screen position (screen_x,
// screen_y) so that neighbouring cells join without a seam.
bool glyph_pixel(uint8_t character, int x, int y, int cell_height, int screen_x, int screen_y);

} // namespace render
