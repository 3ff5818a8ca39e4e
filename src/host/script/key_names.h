// The key names of the runner's scripts and the keys that type each character on a US
// layout.
#pragma once

#include <optional>
#include <string_view>

#include "pc/keyboard.h"
#include "pc/keys.h"

namespace script {

// The key a script names ("Down", "GreyUp", "Keypad8", "F10", ...), case-sensitive.
std::optional<pc::KeyCode> key_named(std::string_view name);

struct TypedKey {
    pc::KeyCode key;
    bool shift; // typed with LShift held
};

// The key that types a printable ASCII character; none for a character without a key.
std::optional<TypedKey> key_for_character(char character);

inline constexpr pc::KeyCode LeftShiftKey = pc::key("LShift");

} // namespace script
