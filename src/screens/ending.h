// The ending page, shown by the play loop when the fifth sector is done.
#pragma once

#include <cstdint>

void ENDING_PAGE(uint8_t* Palette);
