// The help pages, leafed through from the main menu.
#pragma once

#include <cstdint>

void HELP_PAGES(uint8_t* Palette);
