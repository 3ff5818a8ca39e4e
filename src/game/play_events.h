// What happens in a frame besides moving and drawing: the music key, the exit and its
// message, a collected disk and a lost life.
#pragma once

#include <cstdint>

#include "game/play_state.h"

void MUSIC_TOGGLE(PlayState& Play);
void EXIT_RULES(PlayState& Play, int16_t OnExit);
void COLLECT_DISK(PlayState& Play, int16_t Index);
void LOSE_LIFE(PlayState& Play);
