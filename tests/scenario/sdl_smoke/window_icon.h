// The icon a window gives the window manager (_NET_WM_ICON): width, height, then one
// ARGB word a pixel; empty when it has none. Kept apart from the tests: Xlib's macros
// clash with GoogleTest's names.
#pragma once

#include <vector>

std::vector<unsigned long> window_icon(const char* display, unsigned long window);
