// The entry module: start-up, the main-menu loop and shutdown.
#pragma once

#include <cstdint>

struct StartSwitches {
    int16_t Help;    // "/?" given
    int16_t Inspect; // "/prg" given
};

int MAIN(int ArgumentCount, char** Arguments);
StartSwitches PARSE_SWITCHES(int ArgumentCount, char** Arguments);
uint32_t FREE_MEMORY();
