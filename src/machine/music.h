// Background music on the user timer tick (interrupt 1Ch) and the game-speed wait inside
// it.
#pragma once

#include <cstdint>

inline constexpr uint16_t NoteBufferLength = 10000;

extern uint16_t NoteCount;
extern int16_t GameSpeed; // ms waited on every tick; kept in "zumbrak.cfg"
// The longest wait a tick takes: the slowest game speed.
inline constexpr int16_t SlowestSpeed = 100;
extern int16_t PitchFactor; // multiplier of every note's frequency, 1 at start
extern uint16_t NoteIndex;
extern uint16_t TickCount;

// Fresh reads of the words the tick handler writes (yield points, like KEY_FLAG). The game
// itself never asks; the tests watch the music's progress through them.
uint16_t MUSIC_NOTE_INDEX();
uint16_t MUSIC_TICK_COUNT();

void MUSIC_TICK();
