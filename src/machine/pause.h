// The in-game pause with its two jingles.
#pragma once

#include <cstdint>

void PAUSE_GAME(const uint8_t* Palette);
void SOUND_PAUSE(int16_t Which);
