// Eight bytes taken at once as one 64-bit word, for the loops over pixels and colours.
#pragma once

#include <cstdint>

inline constexpr uint64_t EveryByteOne = 0x0101010101010101ull;

// FFh in every byte of the word that is not 0 and 00h in the others: the low seven bits
// of a byte carry into its bit 7 when any is set, or bit 7 is set already.
inline uint64_t NONZERO_BYTES(uint64_t Bytes) {
    constexpr uint64_t Low7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr uint64_t High = 0x8080808080808080ull;
    uint64_t Set = (((Bytes & Low7) + Low7) | Bytes) & High;
    return (Set >> 7) * 0xFF;
}
