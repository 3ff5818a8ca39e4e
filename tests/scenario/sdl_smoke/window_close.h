// Asks a window to close as a window manager does, with WM_DELETE_WINDOW. Kept apart from
// the tests: Xlib's macros clash with GoogleTest's names.
#pragma once

bool ask_window_to_close(const char* display, unsigned long window);
