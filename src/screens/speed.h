// The game speed page.
#pragma once

#include <cstdint>

#include "resources/animation.h"

void SPEED_PAGE(uint8_t* Palette, AniObject Font);
