// What a person sees of the emulated PC, made the same way for the window and for the
// headless captures: the library's face, for the hosts and the tests.
#pragma once

#include "host/render/display.h"
#include "host/render/png.h"
#include "host/render/text_lines.h"
