// The DOS code page as UTF-8, for captures and terminals.
#pragma once

#include <cstdint>

namespace pc {

// The glyph the VGA's character generator shows for the byte, the control range included.
const char* cp437_utf8(uint8_t byte);

} // namespace pc
