// Figures and items: every one is drawn, restored and presented in a 15 x 13 box.
#include "graphics/cells.h"

#include "graphics/blitter.h"

void DRAW_CELL_SPRITE(const uint8_t* Pixels, int16_t X, int16_t Y) {
    DRAW_SPRITE(Pixels, X, Y, CellBoxWidth, CellBoxHeight);
}

void RESTORE_CELL(int16_t X, int16_t Y) {
    RESTORE_RECT(X, Y, CellBoxWidth, CellBoxHeight);
}

void PRESENT_CELL(int16_t X, int16_t Y) {
    PRESENT_RECT(X, Y, CellBoxWidth, CellBoxHeight);
}

// The box covers where the figure was and where it is after a one-pixel step.
void PRESENT_MOVE_BOX(const Mover& Figure) {
    PRESENT_RECT(int16_t(Figure.X + Figure.BoxDx), int16_t(Figure.Y + Figure.BoxDy),
                 int16_t(CellBoxWidth + Figure.GrowW), int16_t(CellBoxHeight + Figure.GrowH));
}
