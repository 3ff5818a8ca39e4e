// The blue error screen on which every fatal failure is reported.
#pragma once

// Text mode, the logo, the headline and the message, each in its double-lined box; the
// keyboard handler is taken off and one key is read.
void SHOW_ERROR_SCREEN(const char* Text);
void DRAW_ERROR_BOX(const char* Text);
