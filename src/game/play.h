// One whole game, from "sector00" to the ending or the last life.
#pragma once

#include <cstdint>

#include "game/play_state.h"
#include "resources/animation.h"

int16_t PLAY_GAME(AniObject* Set, uint8_t* Palette, int16_t MonsterIq);

// The stages of a game, in the order PLAY_GAME runs them; between the start and the end
// of a sector, PLAY_FRAME (game/play_frame.h) runs frame after frame.
void START_GAME(PlayState& Play);
void START_SECTOR(PlayState& Play);
void END_SECTOR(PlayState& Play);
int16_t END_GAME(PlayState& Play);
