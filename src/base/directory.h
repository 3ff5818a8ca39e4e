// The archive directory of "zumbrak.bin": every resource in archive order with its size,
// and the offsets that follow from the sizes.
#pragma once

#include <cstdint>

struct ArchiveEntry {
    const char* Name;
    uint32_t Size; // the last entry's size is not listed: 0
};

inline constexpr int ArchiveEntryCount = 57;
extern const ArchiveEntry ArchiveDirectory[ArchiveEntryCount];

// The size a resource's format gives it, from its extension; 0 for an animation, whose
// size follows from its frames.
uint32_t FORMAT_SIZE(const char* Name);
// The offset SEEK_RESOURCE positions the archive at for a name.
int32_t RESOURCE_OFFSET(const char* Name);
