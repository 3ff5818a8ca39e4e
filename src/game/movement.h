// Movement through the maze: the one-pixel step, the wall test, monster steering and the
// player's steering with its remembered wish.
#pragma once

#include <cstdint>

#include "base/records.h"

int16_t WALL_AHEAD(const uint8_t* Grid, int16_t Dir, int16_t X, int16_t Y);
void STEP_MOVER(int16_t Dir, Mover& Figure, int16_t Clamp);
void CLEAR_MOVE_BOX(Mover& Figure);
int16_t SAME_PLACE(const Placement& A, const Placement& B);
int16_t SAME_PLACE(const Placement& A, const Mover& B);
int16_t DISK_AHEAD(const Mover& Player, const Placement& Disk, int16_t Dir);
// Chooses the monster's direction for this frame: 1 when it may step that way, 0 when it
// is walled in on all four sides and must stand.
int16_t STEER_MONSTER(Mover& Monster, const uint8_t* Grid, int16_t MonsterIq);
void STEER_PLAYER(Mover& Player, int16_t& Wish, const uint8_t* Grid, int16_t WalkThroughWalls);
