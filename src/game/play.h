// One whole game, from "sector00" to the ending or the last life.
#pragma once

#include <cstdint>

#include "resources/animation.h"

int16_t PLAY_GAME(AniObject* Set, uint8_t* Palette, int16_t MonsterIq);
