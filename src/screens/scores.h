// The high-score table and name entry.
#pragma once

#include <cstdint>

#include "resources/animation.h"

void HIGH_SCORE_PAGE(AniObject Font, uint8_t* Palette, int16_t Score);
int WAIT_NAME_KEY(int16_t X, int16_t Y, const uint8_t* Pattern, AniObject Font);
void WAIT_TICKS_OR_KEY(uint16_t Ticks);
int COMPARE_SCORE_LINES(const void* A, const void* B);
