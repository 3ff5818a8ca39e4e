// The video mode, the DAC and the blink switch.
#include "machine/vga.h"

#include "pc/pc.h"

namespace {

constexpr uint16_t DacWriteIndex = 0x3C8;
constexpr uint16_t DacData = 0x3C9;

} // namespace

void SET_VIDEO_MODE(uint8_t Mode) {
    pc::video_mode(Mode);
}

// The DAC takes 6 bits a component: the palette's 0-255 drops its two low bits.
void SET_DAC_COLOUR(uint8_t Index, uint8_t Red, uint8_t Green, uint8_t Blue) {
    pc::outp(DacWriteIndex, Index);
    pc::outp(DacData, Red >> 2);
    pc::outp(DacData, Green >> 2);
    pc::outp(DacData, Blue >> 2);
}

void BLACK_OUT_PALETTE() {
    for (int Index = 0; Index < 256; Index++) SET_DAC_COLOUR(uint8_t(Index), 0, 0, 0);
}

void DISABLE_BLINK() {
    pc::video_blink(0);
}
