// The keys of the 102-key PC keyboard, each by a stable name with its set-1 make code
// (all but PrintScreen, which no host passes on).
// Every host names its own keys in these terms (the window's scancodes, the runner's
// script names, a page's key codes), so a name means the same key everywhere.
#pragma once

#include <optional>
#include <string_view>

#include "pc/keyboard.h"

namespace pc {

struct NamedKey {
    std::string_view name;
    KeyCode code;
};

// The typewriter block row by row, the function keys, the keypad (its arrows are Keypad8,
// Keypad2, Keypad4 and Keypad6, as with Num Lock off), then the keys of the enhanced
// keyboard that send an E0h prefix before the code of the key they copy, and Pause.
inline constexpr NamedKey Keys[] = {
    {"Esc", {0, 0x01}},
    {"1", {0, 0x02}},
    {"2", {0, 0x03}},
    {"3", {0, 0x04}},
    {"4", {0, 0x05}},
    {"5", {0, 0x06}},
    {"6", {0, 0x07}},
    {"7", {0, 0x08}},
    {"8", {0, 0x09}},
    {"9", {0, 0x0A}},
    {"0", {0, 0x0B}},
    {"Minus", {0, 0x0C}},
    {"Equals", {0, 0x0D}},
    {"Backspace", {0, 0x0E}},
    {"Tab", {0, 0x0F}},
    {"Q", {0, 0x10}},
    {"W", {0, 0x11}},
    {"E", {0, 0x12}},
    {"R", {0, 0x13}},
    {"T", {0, 0x14}},
    {"Y", {0, 0x15}},
    {"U", {0, 0x16}},
    {"I", {0, 0x17}},
    {"O", {0, 0x18}},
    {"P", {0, 0x19}},
    {"LeftBracket", {0, 0x1A}},
    {"RightBracket", {0, 0x1B}},
    {"Enter", {0, 0x1C}},
    {"Ctrl", {0, 0x1D}},
    {"A", {0, 0x1E}},
    {"S", {0, 0x1F}},
    {"D", {0, 0x20}},
    {"F", {0, 0x21}},
    {"G", {0, 0x22}},
    {"H", {0, 0x23}},
    {"J", {0, 0x24}},
    {"K", {0, 0x25}},
    {"L", {0, 0x26}},
    {"Semicolon", {0, 0x27}},
    {"Quote", {0, 0x28}},
    {"Backquote", {0, 0x29}},
    {"LShift", {0, 0x2A}},
    {"Backslash", {0, 0x2B}},
    {"Z", {0, 0x2C}},
    {"X", {0, 0x2D}},
    {"C", {0, 0x2E}},
    {"V", {0, 0x2F}},
    {"B", {0, 0x30}},
    {"N", {0, 0x31}},
    {"M", {0, 0x32}},
    {"Comma", {0, 0x33}},
    {"Period", {0, 0x34}},
    {"Slash", {0, 0x35}},
    {"RShift", {0, 0x36}},
    {"KeypadStar", {0, 0x37}},
    {"Alt", {0, 0x38}},
    {"Space", {0, 0x39}},
    {"CapsLock", {0, 0x3A}},
    {"F1", {0, 0x3B}},
    {"F2", {0, 0x3C}},
    {"F3", {0, 0x3D}},
    {"F4", {0, 0x3E}},
    {"F5", {0, 0x3F}},
    {"F6", {0, 0x40}},
    {"F7", {0, 0x41}},
    {"F8", {0, 0x42}},
    {"F9", {0, 0x43}},
    {"F10", {0, 0x44}},
    {"NumLock", {0, 0x45}},
    {"ScrollLock", {0, 0x46}},
    {"Keypad7", {0, 0x47}},
    {"Keypad8", {0, 0x48}},
    {"Keypad9", {0, 0x49}},
    {"KeypadMinus", {0, 0x4A}},
    {"Keypad4", {0, 0x4B}},
    {"Keypad5", {0, 0x4C}},
    {"Keypad6", {0, 0x4D}},
    {"KeypadPlus", {0, 0x4E}},
    {"Keypad1", {0, 0x4F}},
    {"Keypad2", {0, 0x50}},
    {"Keypad3", {0, 0x51}},
    {"Keypad0", {0, 0x52}},
    {"KeypadPeriod", {0, 0x53}},
    {"IntlBackslash", {0, 0x56}}, // the 102nd key, left of Z
    {"F11", {0, 0x57}},
    {"F12", {0, 0x58}},
    {"GreyEnter", {0xE0, 0x1C}},
    {"RCtrl", {0xE0, 0x1D}},
    {"GreySlash", {0xE0, 0x35}},
    {"RAlt", {0xE0, 0x38}},
    {"GreyHome", {0xE0, 0x47}},
    {"GreyUp", {0xE0, 0x48}},
    {"GreyPgUp", {0xE0, 0x49}},
    {"GreyLeft", {0xE0, 0x4B}},
    {"GreyRight", {0xE0, 0x4D}},
    {"GreyEnd", {0xE0, 0x4F}},
    {"GreyDown", {0xE0, 0x50}},
    {"GreyPgDn", {0xE0, 0x51}},
    {"GreyIns", {0xE0, 0x52}},
    {"GreyDel", {0xE0, 0x53}},
    {"Pause", KeyPauseCode},
};

// The key of a name (case-sensitive), or none.
constexpr std::optional<KeyCode> find_key(std::string_view name) {
    for (const NamedKey& key : Keys)
        if (key.name == name) return key.code;
    return std::nullopt;
}

// The name of a key, or "" for a code that is no key of the keyboard.
constexpr std::string_view key_name(KeyCode code) {
    for (const NamedKey& key : Keys)
        if (key.code == code) return key.name;
    return {};
}

// The key of a name written in the program: a name that is not in the table does not
// compile.
consteval KeyCode key(std::string_view name) {
    std::optional<KeyCode> found = find_key(name);
    if (!found) throw "no key of that name";
    return *found;
}

} // namespace pc
