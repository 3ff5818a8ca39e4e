// The window's icon: the one the desktop's menu shows, drawn by mkicon from the player
// figure at build time and carried in the program, so no file has to be found for it.
#pragma once

#include <cstdint>

namespace sdlhost {

extern const int IconSize;         // pixels a side
extern const uint8_t IconPixels[]; // IconSize x IconSize, red, green, blue, alpha

} // namespace sdlhost
