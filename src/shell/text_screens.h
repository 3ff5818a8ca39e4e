// The text-mode screens that frame the graphical program: the intro, the switch page of
// "/?" and the finish screen with its free-memory check.
#pragma once

#include <cstdint>

struct BuildStamp {
    const char* Source; // the entry module's source name
    const char* Date;   // as the compiler stamps it, "Sep 10 2000"
    const char* Time;   // "22:25:39"
};

void INTRO_SCREEN(BuildStamp Stamp);
void SWITCH_PAGE();
void FINISH_SCREEN(uint32_t StartFree, uint32_t EndFree);
