// The shell sits below the resources in the order, but the resources do not see it.
#include "machine/vga.h"
#include "shell/box_art.h"
