// The name typed behind a new high score.
#pragma once

#include <cstdint>

#include "resources/animation.h"

inline constexpr int NameKeyBackspace = 8;
inline constexpr int NameKeyEnter = 13;
inline constexpr int NameKeySpace = 32;
// A character is taken only while the cursor stands left of this column.
inline constexpr int16_t NameRightLimit = 250;

struct NameEntry {
    int16_t X;     // the cursor, right behind the last character
    int16_t Y;     // the row's top
    int16_t Start; // where the name begins in the slot: the length of the score text
    int16_t Limit; // the most characters the slot holds with its line break and zero
};

// Reads a name into the slot until Enter, with Backspace, and closes the line behind it
// with its line break.
void NAME_ENTRY(NameEntry& Entry, char* Slot, const uint8_t* Pattern, AniObject Font);
