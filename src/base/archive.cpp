// OPEN_RESOURCE: four names are loose files of the current directory, every other name a
// resource of the archive "zumbrak.bin", found by walking the archive directory.
#include "base/archive.h"

#include <cstring>

#include "base/directory.h"
#include "base/guard.h"

namespace {

const char* const LooseFiles[] = {"top10.hs", "sound.bin", "zumbrak.cfg", "zumbrak.end"};

bool LOOSE_FILE(const char* Name) {
    for (const char* Loose : LooseFiles)
        if (std::strcmp(Name, Loose) == 0) return true;
    return false;
}

} // namespace

pc::Stream* OPEN_RESOURCE(const char* Name, const char* Mode) {
    bool Loose = LOOSE_FILE(Name);
    pc::Stream* Stream = pc::fopen(Loose ? Name : "zumbrak.bin", Mode);
    if (Stream == nullptr) {
        FATAL_ERROR("Chyba pri otvoren\xA1 s\xA3"
                    "boru '%s' !",
                    Name);
        pc::exit(0);
    }
    if (!Loose) SEEK_RESOURCE(Stream, Name);
    return Stream;
}

void SEEK_RESOURCE(pc::Stream* Stream, const char* Name) {
    int32_t Offset = RESOURCE_OFFSET(Name);
    if (pc::fseek(Stream, Offset, pc::SeekSet) != 0) {
        FATAL_ERROR("Chyba pri zmene poz\xA1"
                    "cie v s\xA3"
                    "bore                               (s\xA3"
                    "bor: %s) (poz\xA1"
                    "cia: %ld)",
                    Name, static_cast<long>(Offset));
        pc::exit(0);
    }
}
