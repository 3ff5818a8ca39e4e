// A host library sees the whole of the emulated PC, and not the game's entry module.
#include "main.h"
#include "pc/machine.h"
