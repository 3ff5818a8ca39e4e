// Cheat codes typed during play, and the echo of every typed key.
#pragma once

#include <cstdint>

#include "resources/animation.h"

struct CheatState {
    int16_t Immortal;
    int16_t NextSector;
    int16_t ClockStopped;
    int16_t WalkThroughWalls;
};

extern int16_t CheatLength;
extern int16_t KeyEchoToggle;

void HANDLE_CHEAT_KEYS(CheatState& Cheats, int16_t ExitMessageShown, const uint8_t* Pattern,
                       AniObject Font);
// The top line of play: the exit message, and on its right half the echo of a typed key
// or the state of the music. Each flash draws its text or erases it, in turn.
void FLASH_EXIT_MESSAGE(const uint8_t* Pattern, AniObject Font);
void FLASH_NOTICE(const char* Text, const uint8_t* Pattern, AniObject Font);
[[noreturn]] void FAST_EXIT();
