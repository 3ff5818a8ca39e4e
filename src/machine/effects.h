// Speaker sound effects, played by the main flow: the caller stands still until each ends.
#pragma once

#include <cstdint>

void SOUND_BONUS();
void SOUND_DISK();
void SOUND_TIME_OUT();
void SOUND_LEVEL_DONE();
void SOUND_CLOCK_TICK();
void SOUND_FINISH();
// One step of the death sound, after death frame number Frame (1-based) is shown.
void SOUND_DEATH_STEP(int16_t Frame);
