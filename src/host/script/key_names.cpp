// The scripts' key names: the keyboard's own names (pc/keys.h), and Up, Down, Left and
// Right for the keypad's arrows, as with Num Lock off.
#include "host/script/key_names.h"

#include <cstring>

#include "pc/keys.h"

namespace script {

namespace {

constexpr pc::NamedKey Arrows[] = {
    {"Up", pc::key("Keypad8")},
    {"Down", pc::key("Keypad2")},
    {"Left", pc::key("Keypad4")},
    {"Right", pc::key("Keypad6")},
};

// Punctuation keys: the character unshifted, the character shifted, the key.
constexpr struct {
    char plain, shifted;
    pc::KeyCode key;
} PunctuationKeys[] = {
    {'-', '_', pc::key("Minus")},       {'=', '+', pc::key("Equals")},
    {'[', '{', pc::key("LeftBracket")}, {']', '}', pc::key("RightBracket")},
    {';', ':', pc::key("Semicolon")},   {'\'', '"', pc::key("Quote")},
    {'`', '~', pc::key("Backquote")},   {'\\', '|', pc::key("Backslash")},
    {',', '<', pc::key("Comma")},       {'.', '>', pc::key("Period")},
    {'/', '?', pc::key("Slash")},
};
constexpr char ShiftedDigits[] = ")!@#$%^&*(";

pc::KeyCode named(char name) {
    return *pc::find_key(std::string_view(&name, 1));
}

} // namespace

std::optional<pc::KeyCode> key_named(std::string_view name) {
    for (const pc::NamedKey& arrow : Arrows)
        if (name == arrow.name) return arrow.code;
    return pc::find_key(name);
}

std::optional<TypedKey> key_for_character(char c) {
    if (c >= 'a' && c <= 'z') return TypedKey{named(char(c - 'a' + 'A')), false};
    if (c >= 'A' && c <= 'Z') return TypedKey{named(c), true};
    if (c >= '0' && c <= '9') return TypedKey{named(c), false};
    if (c == ' ') return TypedKey{pc::key("Space"), false};
    if (c != '\0') {
        if (const char* at = std::strchr(ShiftedDigits, c))
            return TypedKey{named(char('0' + (at - ShiftedDigits))), true};
    }
    for (const auto& key : PunctuationKeys) {
        if (c == key.plain) return TypedKey{key.key, false};
        if (c == key.shifted) return TypedKey{key.key, true};
    }
    return std::nullopt;
}

} // namespace script
