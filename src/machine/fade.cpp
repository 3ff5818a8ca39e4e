// Palette fades. Each runs exactly 256 steps with no wait of its own; a flag flipped once
// a step and once for every component that moves decides whether the step loads the DAC.
#include "machine/fade.h"

#include "base/guard.h"
#include "machine/vga.h"

namespace {

constexpr int FadeSteps = 256;

void LOAD_DAC(const uint8_t* Colours) {
    for (int Index = 0; Index < 256; Index++) {
        SET_DAC_COLOUR(uint8_t(Index), Colours[3 * Index], Colours[3 * Index + 1],
                       Colours[3 * Index + 2]);
    }
}

// The flag after a step: flipped once for the step and once for each component moved.
bool FLIPPED(bool Flag, int Moved) {
    return (Moved + 1) % 2 == 1 ? !Flag : Flag;
}

} // namespace

void FADE_IN(const uint8_t* Palette, uint8_t Dim) {
    uint8_t* Working = nullptr;
    ALLOC_BLOCK(Working, PaletteBytes, 1);
    if (Dim == 1) {
        for (int I = 0; I < PaletteBytes; I++) {
            Working[I] = Palette[I] < DimLevel ? Palette[I] : DimLevel;
        }
    }
    bool Flag = false;
    for (int Step = 0; Step < FadeSteps; Step++) {
        int Moved = 0;
        for (int I = 0; I < PaletteBytes; I++) {
            uint8_t Up = Working[I] < Palette[I] ? 1 : 0;
            Working[I] = uint8_t(Working[I] + Up);
            Moved += Up;
        }
        Flag = FLIPPED(Flag, Moved);
        if (Flag) LOAD_DAC(Working);
    }
    FREE_BLOCK(Working);
}

void FADE_OUT(const uint8_t* Palette, uint8_t Dim) {
    uint8_t* Working = nullptr;
    ALLOC_BLOCK(Working, PaletteBytes, 1);
    for (int I = 0; I < PaletteBytes; I++) Working[I] = Palette[I];
    uint8_t Floor = Dim == 1 ? DimLevel : 0;
    bool Flag = false;
    for (int Step = 0; Step < FadeSteps; Step++) {
        int Moved = 0;
        for (int I = 0; I < PaletteBytes; I++) {
            uint8_t Down = Working[I] > Floor ? 1 : 0;
            Working[I] = uint8_t(Working[I] - Down);
            Moved += Down;
        }
        Flag = FLIPPED(Flag, Moved);
        if (Flag) LOAD_DAC(Working);
    }
    FREE_BLOCK(Working);
}

void SHOW_PALETTE(const uint8_t* Palette, uint8_t How, uint8_t Dim) {
    if (How == 0) {
        FADE_IN(Palette, Dim);
    } else if (How == 1) {
        FADE_OUT(Palette, Dim);
    }
}
