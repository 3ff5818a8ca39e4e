// Waiting, the speaker and the interrupt vectors, as the runtime and the BIOS give them.
#include "machine/timing.h"

void WAIT_MS(uint16_t Milliseconds) {
    pc::delay(Milliseconds);
}

void START_TONE(uint16_t Hertz) {
    pc::sound(Hertz);
}

void STOP_TONE() {
    pc::nosound();
}

uint32_t TICK_COUNT() {
    return pc::bios_peekl(pc::BiosTickCount);
}

pc::Handler READ_VECTOR(uint8_t Number) {
    return pc::getvect(Number);
}

void SET_VECTOR(uint8_t Number, pc::Handler Handler) {
    pc::setvect(Number, Handler);
}
