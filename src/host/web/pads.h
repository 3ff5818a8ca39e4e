// The page's gamepads, through the browser's Gamepad API: its "standard" layout names the
// buttons by number; the D-pad, the left stick and A, B, X, Start and Y reach the PC as
// keys, and while a shoulder is held the pad types a name (host/gamepad has both).
#pragma once

#include <optional>

#include "host/gamepad/gamepad.h"

namespace webhost {

// The button of the standard layout with this number; none for the buttons the game does
// not use.
std::optional<gamepad::Button> standard_button(int number);

} // namespace webhost
