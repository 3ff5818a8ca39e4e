// Palette fades. Each runs exactly 256 steps with no wait of its own; a flag flipped once
// a step and once for every component that moves decides whether the step loads the DAC.
#include "machine/fade.h"

#include <bit>
#include <cstring>

#include "base/bytes.h"
#include "base/guard.h"
#include "machine/vga.h"

namespace {

constexpr int FadeSteps = 256;

void LOAD_DAC(const uint8_t* Colours) {
    const uint8_t* Colour = Colours;
    for (int Index = 0; Index < 256; Index++, Colour += 3)
        SET_DAC_COLOUR(uint8_t(Index), Colour[0], Colour[1], Colour[2]);
}

// One step of a fade: every component whose gap to its end is not 0 moves by one towards
// its end, upwards or downwards. Eight at a time: a gap is at least 1 where it shrinks,
// and a component stays within 0 to 255, so no byte borrows from or carries into the
// next. Gives how many moved.
static_assert(PaletteBytes % 8 == 0);
int STEP_COMPONENTS(uint8_t* Working, uint8_t* Gaps, bool Upwards) {
    int Moved = 0;
    for (int I = 0; I < PaletteBytes; I += 8) {
        uint64_t Gap, Value;
        std::memcpy(&Gap, Gaps + I, 8);
        std::memcpy(&Value, Working + I, 8);
        uint64_t Ones = NONZERO_BYTES(Gap) & EveryByteOne;
        Gap -= Ones;
        Value = Upwards ? Value + Ones : Value - Ones;
        Moved += std::popcount(Ones);
        std::memcpy(Gaps + I, &Gap, 8);
        std::memcpy(Working + I, &Value, 8);
    }
    return Moved;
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
    // A component rises while it is below its colour; it starts at or under it.
    uint8_t Gaps[PaletteBytes];
    for (int I = 0; I < PaletteBytes; I++) Gaps[I] = uint8_t(Palette[I] - Working[I]);
    bool Flag = false;
    for (int Step = 0; Step < FadeSteps; Step++) {
        Flag = FLIPPED(Flag, STEP_COMPONENTS(Working, Gaps, true));
        if (Flag) LOAD_DAC(Working);
    }
    FREE_BLOCK(Working);
}

void FADE_OUT(const uint8_t* Palette, uint8_t Dim) {
    uint8_t* Working = nullptr;
    ALLOC_BLOCK(Working, PaletteBytes, 1);
    for (int I = 0; I < PaletteBytes; I++) Working[I] = Palette[I];
    uint8_t Floor = Dim == 1 ? DimLevel : 0;
    // A component falls while it is above the floor; one under it stays.
    uint8_t Gaps[PaletteBytes];
    for (int I = 0; I < PaletteBytes; I++)
        Gaps[I] = Working[I] > Floor ? uint8_t(Working[I] - Floor) : 0;
    bool Flag = false;
    for (int Step = 0; Step < FadeSteps; Step++) {
        Flag = FLIPPED(Flag, STEP_COMPONENTS(Working, Gaps, false));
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
