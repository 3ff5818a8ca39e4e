// The logo, information, help and ending pages.
#pragma once

#include <cstdint>

void LOGO_PAGE(uint8_t* Palette);
void INFO_PAGE(uint8_t* Palette);
void HELP_PAGES(uint8_t* Palette);
void ENDING_PAGE(uint8_t* Palette);
