// The high-score table and name entry.
#pragma once

#include <cstdint>

#include "resources/animation.h"

void HIGH_SCORE_PAGE(AniObject Font, uint8_t* Palette, int16_t Score);
int COMPARE_SCORE_LINES(const void* A, const void* B);
