// The records of moving figures and drawn items.
#pragma once

#include <cstdint>

enum Direction : int16_t { DirLeft, DirRight, DirUp, DirDown };

struct Placement {
    int16_t X, Y, Frame;
};

struct Mover {
    int16_t X, Y, Frame;
    int16_t BoxDx, BoxDy, GrowW, GrowH;
    int16_t Dir;
};
