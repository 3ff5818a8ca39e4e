// PNG files of the rendered display: 8-bit RGB, the same image always as the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/render/display.h"

namespace render {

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
