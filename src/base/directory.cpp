// The archive directory: every resource of "zumbrak.bin" in archive order with its size.
// The offsets follow from the sizes; the archive itself stores neither.
#include "base/directory.h"

#include <cstring>

const ArchiveEntry ArchiveDirectory[ArchiveEntryCount] = {
    {"man_l.ani", 1196},     {"man_r.ani", 1196},   {"man_u.ani", 1196},
    {"man_d.ani", 1196},     {"bad_l.ani", 2390},   {"bad_r.ani", 2390},
    {"bad_u.ani", 2390},     {"bad_d.ani", 2390},   {"kill.ani", 5972},
    {"disk.ani", 8758},      {"key.ani", 1594},     {"out.ani", 3186},
    {"font.ani", 4039},      {"clock.ani", 5176},   {"logo.rgb", 768},
    {"logo.pic", 64000},     {"mainmenu.rgb", 768}, {"mainmenu.pic", 64000},
    {"mainmenu.bck", 88},    {"mainmenu.set", 88},  {"iqmenu.rgb", 768},
    {"iqmenu.pic", 64000},   {"iqmenu.bck", 88},    {"iqmenu.set", 88},
    {"speed.rgb", 768},      {"speed.pic", 64000},  {"speed.atr", 88},
    {"info.rgb", 768},       {"info.pic", 64000},   {"helphelp.rgb", 768},
    {"helphelp.pic", 64000}, {"help00.pic", 64000}, {"help01.pic", 64000},
    {"help02.pic", 64000},   {"top10.rgb", 768},    {"top10.pic", 64000},
    {"top10.bck", 88},       {"top10.set", 88},     {"sector.bck", 88},
    {"sector.set", 88},      {"sector00.rgb", 768}, {"sector00.pic", 64000},
    {"sector00.are", 356},   {"sector01.rgb", 768}, {"sector01.pic", 64000},
    {"sector01.are", 356},   {"sector02.rgb", 768}, {"sector02.pic", 64000},
    {"sector02.are", 356},   {"sector03.rgb", 768}, {"sector03.pic", 64000},
    {"sector03.are", 356},   {"sector04.rgb", 768}, {"sector04.pic", 64000},
    {"sector04.are", 356},   {"end.rgb", 768},      {"end.pic", 0},
};

uint32_t FORMAT_SIZE(const char* Name) {
    const char* Dot = std::strrchr(Name, '.');
    if (Dot == nullptr) return 0;
    if (std::strcmp(Dot, ".rgb") == 0) return 768;
    if (std::strcmp(Dot, ".pic") == 0) return 64000;
    if (std::strcmp(Dot, ".bck") == 0 || std::strcmp(Dot, ".set") == 0 ||
        std::strcmp(Dot, ".atr") == 0)
        return 88;
    if (std::strcmp(Dot, ".are") == 0) return 356; // two dimension words and 22 x 16 cells
    return 0;
}

// A name found nowhere walks past the last entry, whose size is not added: it lands on
// the last resource.
int32_t RESOURCE_OFFSET(const char* Name) {
    int32_t Offset = 0;
    for (int I = 0; I < ArchiveEntryCount; I++) {
        if (std::strcmp(ArchiveDirectory[I].Name, Name) == 0) break;
        if (I < ArchiveEntryCount - 1) Offset += static_cast<int32_t>(ArchiveDirectory[I].Size);
    }
    return Offset;
}
