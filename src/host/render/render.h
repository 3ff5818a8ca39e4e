// What a person sees of the emulated PC, made the same way for the window and for the
// headless captures: mode 13h through the DAC, text cells through the console fonts.
#pragma once

#include <cstdint>
#include <string>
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

// The text cells as UTF-8, one line per row, trailing blanks cut.
std::string text_lines(const pc::Display& display);

// An image as the bytes of an 8-bit RGB PNG file; the same image always gives the same
// bytes.
std::vector<uint8_t> encode_png(const Image& image);

// Writes an image as a PNG file, replacing whatever had the name (a link is replaced, never
// followed); false when it cannot be written.
bool write_png(const std::string& path, const Image& image);

// Writes an image as PREFIX000.png, or the next number up to 999 that nothing has, not even
// a dangling link; the name, or "" with the error (EEXIST: every number is taken).
std::string write_numbered_png(const std::string& prefix, const Image& image, int& error);

} // namespace render
