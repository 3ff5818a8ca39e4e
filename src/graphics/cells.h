// Figures and items: every one is drawn, restored and presented in a 15 x 13 box, one pixel
// larger each way than a maze cell.
#pragma once

#include <cstdint>

#include "base/records.h"

inline constexpr int16_t CellBoxWidth = 15;
inline constexpr int16_t CellBoxHeight = 13;

void DRAW_CELL_SPRITE(const uint8_t* Pixels, int16_t X, int16_t Y);
void RESTORE_CELL(int16_t X, int16_t Y);
void PRESENT_CELL(int16_t X, int16_t Y);
// The figure's move box: the cell box grown by the figure's last step.
void PRESENT_MOVE_BOX(const Mover& Figure);
