// The game sees only pc.h of the emulated PC, and names every header from the top of src/.
#include "guard.h"
#include "pc/machine.h"
#include "pc/pc.h"
