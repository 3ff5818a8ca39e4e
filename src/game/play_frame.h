// One frame of play and the drawing of its figures.
#pragma once

#include <cstdint>

#include "game/play_state.h"

// One frame of play; 0 when the last life was lost in it and the game is over.
int16_t PLAY_FRAME(PlayState& Play);
