// The play loop's one call upwards passes; any other header of the screens does not.
#include "screens/ending.h"
#include "screens/menu.h"
