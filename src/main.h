// The entry module: start-up, the main-menu loop and shutdown.
#pragma once

#include <cstdint>

struct StartSwitches {
    int16_t Help;    // "/?" given
    int16_t Inspect; // "/prg" given
};

int MAIN(int ArgumentCount, char** Arguments);
// Every program variable back to its value when the program is loaded. MAIN starts with it,
// so a second run in the same process starts as the first did.
void RESET_GAME_STATE();
StartSwitches PARSE_SWITCHES(int ArgumentCount, char** Arguments);
uint32_t FREE_MEMORY();
