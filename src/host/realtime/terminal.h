// The last text screen, for the terminal the game was started from: the characters of
// the DOS code page as UTF-8, the sixteen text colours as ANSI colours.
#pragma once

#include <string>

#include "pc/machine.h"

namespace realtime {

// The rows down to the last one with something on it; each row up to its last cell that
// shows a character or a coloured background. Empty for a graphics screen or a blank one.
std::string ansi_screen(const pc::Display& display);

} // namespace realtime
