// The resource archive "zumbrak.bin" and the one way every file is opened.
#pragma once

#include <cstdint>

#include "pc/pc.h"

struct ArchiveEntry {
    const char* Name;
    uint32_t Size; // the last entry's size is not listed: 0
};

inline constexpr int ArchiveEntryCount = 57;
extern const ArchiveEntry ArchiveDirectory[ArchiveEntryCount];

// The size a resource's format gives it, from its extension; 0 for an animation, whose
// size follows from its frames.
uint32_t FORMAT_SIZE(const char* Name);

// A stream at the first byte of the named resource, or of the loose file of that name
// ("top10.hs", "sound.bin", "zumbrak.cfg", "zumbrak.end"). Never returns on failure.
pc::Stream* OPEN_RESOURCE(const char* Name, const char* Mode);
void SEEK_RESOURCE(pc::Stream* Stream, const char* Name);
// The offset SEEK_RESOURCE positions the archive at for a name.
int32_t RESOURCE_OFFSET(const char* Name);
