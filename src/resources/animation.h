// Animations: the ".ani" format, the frames in memory, and the set of fourteen.
#pragma once

#include <cstdint>

struct AniFrame {
    int16_t Width;
    int16_t Height;
    uint8_t* Pixels; // Width x Height palette indices, row by row; 0 is transparent
};
// The PC's frame record: two words and a far pointer.
inline constexpr uint16_t PcAniFrameBytes = 8;

struct AniObject {
    AniFrame* Frames;
    int16_t Count;
};

// AniSet indexes.
enum AniIndex : int16_t {
    AniManLeft,
    AniManRight,
    AniManUp,
    AniManDown,
    AniBadLeft,
    AniBadRight,
    AniBadUp,
    AniBadDown,
    AniKill,
    AniDisk,
    AniKey,
    AniOut,
    AniFont,
    AniClock,
    AniSetSize // 14
};

inline constexpr int AniNameLength = 13;
using AniNameTable = char[AniSetSize][AniNameLength];

void ALLOC_ANISET(AniObject*& Destination);
void FILL_ANI_NAMES(AniNameTable& Table);
AniFrame* LOAD_ANI(const char* Name, int16_t& Count);
void FREE_ANISET(AniObject*& Set);
