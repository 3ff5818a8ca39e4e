// The resource archive "zumbrak.bin" and the one way every file is opened.
#pragma once

#include <cstdint>

#include "pc/pc.h"

// The bytes of a buffer a resource name is built in: a base name of at most 9 characters,
// a 4-character extension and the terminating zero.
inline constexpr int ResourceNameBytes = 14;

// A stream at the first byte of the named resource, or of the loose file of that name
// ("top10.hs", "sound.bin", "zumbrak.cfg", "zumbrak.end"). Never returns on failure.
pc::Stream* OPEN_RESOURCE(const char* Name, const char* Mode);
void SEEK_RESOURCE(pc::Stream* Stream, const char* Name);
