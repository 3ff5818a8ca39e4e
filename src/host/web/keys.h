// The page's keyboard: keys by physical position (KeyboardEvent.code), so the game plays
// the same on every layout, turned into the set-1 codes of a 102-key PC keyboard.
#pragma once

#include <optional>
#include <string_view>

#include "pc/keyboard.h"

namespace webhost {

// The set-1 code of a key by its KeyboardEvent.code, through the keyboard's table of
// names; none for a key the PC keyboard does not have, and for PrintScreen, which the
// page leaves to the browser as the window keeps it for itself.
std::optional<pc::KeyCode> set1_key(std::string_view code);

} // namespace webhost
