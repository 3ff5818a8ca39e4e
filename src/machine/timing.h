// Timing, speaker and interrupt-vector services.
#pragma once

#include <cstdint>

#include "pc/pc.h"

void WAIT_MS(uint16_t Milliseconds); // works inside an interrupt handler
void START_TONE(uint16_t Hertz);     // 18 Hz or less leaves the speaker as it was
void STOP_TONE();
uint32_t TICK_COUNT();
pc::Handler READ_VECTOR(uint8_t Number);
void SET_VECTOR(uint8_t Number, pc::Handler Handler);
