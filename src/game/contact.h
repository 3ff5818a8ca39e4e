// The player-monster contact test on outlines, and the death sequence.
#pragma once

#include <cstdint>

#include "base/records.h"
#include "resources/animation.h"

// The frame at Index, wrapped into the animation: figures keep one frame counter across
// animations that may differ in length.
const AniFrame& FRAME_WITHIN(AniObject Animation, int16_t Index);
int16_t BUILD_OUTLINE(const AniFrame& Frame, int16_t X, int16_t Y, uint16_t* List);
int16_t CHECK_MONSTER_CONTACT(uint16_t* PlayerList, uint16_t* MonsterList, int16_t MonsterCount,
                              const AniFrame& PlayerFrame, const Mover& Player,
                              AniObject MonsterAnimation, const Mover* Monsters,
                              AniObject DeathAnimation);
