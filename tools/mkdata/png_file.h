// PNG files of the data tools: previews of the pictures and sheets, and the desktop icon.
#pragma once

#include <cstdint>
#include <string>

// Writes Width x Height pixels of Channels bytes each (3 RGB, 4 RGBA), row after row.
bool WRITE_PNG(const std::string& Path, int Width, int Height, int Channels, const uint8_t* Pixels);
