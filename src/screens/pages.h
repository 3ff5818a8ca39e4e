// The logo and information pages.
#pragma once

#include <cstdint>

void LOGO_PAGE(uint8_t* Palette);
void INFO_PAGE(uint8_t* Palette);
