// What keeps the window's program from starting or from keeping its record, said where the
// player sees it.
#pragma once

#include <string>

namespace sdlhost {

// Writes "zumbrak: MESSAGE" on standard error. A program that has no standard error (on
// Windows, one started from Explorer or a shortcut) shows MESSAGE in a box as well and
// returns when the player has closed it.
void complain(const std::string& message);

} // namespace sdlhost
