// The animation set: fourteen ".ani" files loaded at start-up with a progress line each.
#include "resources/animation.h"

#include <cstring>

#include "base/archive.h"
#include "base/guard.h"
#include "machine/console.h"

namespace {

const char* const AniFiles[AniSetSize] = {
    "man_l.ani", "man_r.ani", "man_u.ani", "man_d.ani", "bad_l.ani", "bad_r.ani", "bad_u.ani",
    "bad_d.ani", "kill.ani",  "disk.ani",  "key.ani",   "out.ani",   "font.ani",  "clock.ani",
};

// Figures and items are drawn, restored and outlined in a 15 x 13 box whatever their
// frames say.
constexpr uint16_t BoxPixels = 15 * 13;

// A frame's pixel block. A negative width or height, or a product outside 1 to 65,535, is
// a request no block can meet, so the program ends with the memory report rather than
// drawing past a block later. A frame smaller than the box gets a block of the box's
// size, transparent past its own pixels.
void TAKE_PIXELS(AniFrame& Frame) {
    bool Negative = Frame.Width < 0 || Frame.Height < 0;
    uint32_t Pixels = uint32_t(uint16_t(Frame.Width)) * uint16_t(Frame.Height);
    if (!Negative && Pixels > 0 && Pixels < BoxPixels) {
        ALLOC_BLOCK(Frame.Pixels, 1, BoxPixels);
        return;
    }
    ALLOC_BLOCK(Frame.Pixels, Negative ? uint16_t(0) : uint16_t(Frame.Width),
                uint16_t(Frame.Height));
}

} // namespace

void ALLOC_ANISET(AniObject*& Destination) {
    ALLOC_BLOCK(Destination, AniSetSize, sizeof(AniObject));
}

void FILL_ANI_NAMES(AniNameTable& Table) {
    for (int I = 0; I < AniSetSize; I++) std::strcpy(Table[I], AniFiles[I]);
}

// The frame records are taken in one block: a count of 0, a negative count or one above
// 8,191, too many of the PC's records for 65,535 bytes, ends the program with the memory
// report before anything shows.
AniFrame* LOAD_ANI(const char* Name, int16_t& Count) {
    pc::Stream* Stream = OPEN_RESOURCE(Name, "rb");
    Count = static_cast<int16_t>(pc::getw(Stream));
    AniFrame* Frames = nullptr;
    ALLOC_TABLE(Frames, uint16_t(Count), PcAniFrameBytes);
    CONSOLE_ATTRIBUTE(7);
    CONSOLE_PRINT("\r\n%s\r\n", Name);
    float Step = 100.0f / Count;
    CONSOLE_ATTRIBUTE(12);
    CONSOLE_PRINT("Zatial m\xA0m ");
    int Column = CONSOLE_COLUMN();
    int Row = CONSOLE_ROW();
    for (int I = 0; I < Count; I++) {
        AniFrame& Frame = Frames[I];
        Frame.Width = static_cast<int16_t>(pc::getw(Stream));
        Frame.Height = static_cast<int16_t>(pc::getw(Stream));
        TAKE_PIXELS(Frame);
        pc::fread(Frame.Pixels, 1, uint16_t(Frame.Width * Frame.Height), Stream);
        CONSOLE_ATTRIBUTE(15);
        CONSOLE_GOTO(Column, Row);
        CONSOLE_PRINT("%3.1f %% ", static_cast<double>((I + 1) * Step));
        CONSOLE_ATTRIBUTE(12);
        CONSOLE_PRINT("prec\xA1tanych");
    }
    CLOSE_FILE(Stream);
    return Frames;
}

void FREE_ANISET(AniObject*& Set) {
    if (Set == nullptr) return;
    for (int I = 0; I < AniSetSize; I++) {
        if (Set[I].Frames == nullptr) continue;
        for (int J = 0; J < Set[I].Count; J++) FREE_BLOCK(Set[I].Frames[J].Pixels);
        FREE_BLOCK(Set[I].Frames);
    }
    FREE_BLOCK(Set);
    Set = nullptr;
}
