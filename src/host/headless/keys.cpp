// Set-1 make codes by name. The grey keys between the typewriter keys and the keypad
// send an E0h prefix; the plain arrows are the keypad's, as with Num Lock off.
#include "host/headless/keys.h"

#include <cstring>

namespace headless {

namespace {

struct NamedKey {
    const char* name;
    pc::KeyCode key;
};

constexpr pc::KeyCode plain(uint8_t make) {
    return {0, make};
}
constexpr pc::KeyCode grey(uint8_t make) {
    return {0xE0, make};
}

// key_named searches this table in order, after its rules for single letters, digits and F1 to
// F10. Two names may share a code: Up and Keypad8 are both 0x48, while GreyUp has the same make
// code behind the prefix. Names must match exactly, including case.
constexpr NamedKey Keys[] = {
    {"Esc", plain(0x01)},          {"Minus", plain(0x0C)},      {"Equals", plain(0x0D)},
    {"Backspace", plain(0x0E)},    {"Tab", plain(0x0F)},        {"LeftBracket", plain(0x1A)},
    {"RightBracket", plain(0x1B)}, {"Enter", plain(0x1C)},      {"Ctrl", plain(0x1D)},
    {"Semicolon", plain(0x27)},    {"Quote", plain(0x28)},      {"Backquote", plain(0x29)},
    {"LShift", plain(0x2A)},       {"Backslash", plain(0x2B)},  {"Comma", plain(0x33)},
    {"Period", plain(0x34)},       {"Slash", plain(0x35)},      {"RShift", plain(0x36)},
    {"KeypadStar", plain(0x37)},   {"Alt", plain(0x38)},        {"Space", plain(0x39)},
    {"CapsLock", plain(0x3A)},     {"NumLock", plain(0x45)},    {"ScrollLock", plain(0x46)},
    {"Keypad7", plain(0x47)},      {"Keypad8", plain(0x48)},    {"Keypad9", plain(0x49)},
    {"KeypadMinus", plain(0x4A)},  {"Keypad4", plain(0x4B)},    {"Keypad5", plain(0x4C)},
    {"Keypad6", plain(0x4D)},      {"KeypadPlus", plain(0x4E)}, {"Keypad1", plain(0x4F)},
    {"Keypad2", plain(0x50)},      {"Keypad3", plain(0x51)},    {"Keypad0", plain(0x52)},
    {"KeypadPeriod", plain(0x53)}, {"F11", plain(0x57)},        {"F12", plain(0x58)},
    {"Up", plain(0x48)},           {"Left", plain(0x4B)},       {"Right", plain(0x4D)},
    {"Down", plain(0x50)},         {"GreyEnter", grey(0x1C)},   {"GreySlash", grey(0x35)},
    {"GreyHome", grey(0x47)},      {"GreyUp", grey(0x48)},      {"GreyPgUp", grey(0x49)},
    {"GreyLeft", grey(0x4B)},      {"GreyRight", grey(0x4D)},   {"GreyEnd", grey(0x4F)},
    {"GreyDown", grey(0x50)},      {"GreyPgDn", grey(0x51)},    {"GreyIns", grey(0x52)},
    {"GreyDel", grey(0x53)},       {"Pause", pc::KeyPauseCode},
};

// The letter keys in alphabetical order, and the digit keys from 0.
constexpr uint8_t LetterCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// The 0 key lies to the right of 9, so its code 0x0B comes first here and 1 to 9 follow from 0x02
// to 0x0A.
constexpr uint8_t DigitCodes[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};

// Punctuation keys: the character unshifted, the character shifted, the make code.
constexpr struct {
    char plain, shifted;
    uint8_t make;
} PunctuationKeys[] = {
    {'-', '_', 0x0C}, {'=', '+', 0x0D},  {'[', '{', 0x1A}, {']', '}', 0x1B},
    {';', ':', 0x27}, {'\'', '"', 0x28}, {'`', '~', 0x29}, {'\\', '|', 0x2B},
    {',', '<', 0x33}, {'.', '>', 0x34},  {'/', '?', 0x35},
};
// Indexed like DigitCodes: ')' is at 0 because it is Shift and 0, and '#' at 3 gives
// DigitCodes[3], 0x04.
constexpr char ShiftedDigits[] = ")!@#$%^&*(";

} // namespace

// Single characters go through the two code tables, so A gives 0x1E, while a lower-case a is not a
// name and yields nothing.
std::optional<pc::KeyCode> key_named(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return plain(LetterCodes[name[0] - 'A']);
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return plain(DigitCodes[name[0] - '0']);
    // Covers F1 to F10 by arithmetic. F11 and F12 also enter here but exceed 10 and go on to the
    // table. A non-digit after the F ends the search at once, since the table has no other names
    // that start with F.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int number = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            number = number * 10 + (c - '0');
        }
        // F1 to F10 have consecutive codes: F5 gives 0x3A + 5 = 0x3F and F10 gives 0x44. The test
        // for a leading zero keeps F05 from passing as F5.
        if (name[1] != '0' && number >= 1 && number <= 10) return plain(uint8_t(0x3A + number));
    }
    for (const NamedKey& entry : Keys)
        if (name == entry.name) return entry.key;
    return std::nullopt;
}

// Finds the key that types a character on a US layout and whether Shift is held for it. Control
// characters such as newline, and characters outside ASCII, yield nothing.
std::optional<TypedKey> key_for_character(char c) {
    if (c >= 'a' && c <= 'z') return TypedKey{plain(LetterCodes[c - 'a']), false};
    if (c >= 'A' && c <= 'Z') return TypedKey{plain(LetterCodes[c - 'A']), true};
    if (c >= '0' && c <= '9') return TypedKey{plain(DigitCodes[c - '0']), false};
    if (c == ' ') return TypedKey{plain(0x39), false};
    // strchr also matches the terminating zero, which would give index 10, one past the end of
    // DigitCodes.
    if (c != '\0') {
        if (const char* at = std::strchr(ShiftedDigits, c))
            return TypedKey{plain(DigitCodes[at - ShiftedDigits]), true};
    }
    for (const auto& key : PunctuationKeys) {
        if (c == key.plain) return TypedKey{plain(key.make), false};
        if (c == key.shifted) return TypedKey{plain(key.make), true};
    }
    return std::nullopt;
}

} // namespace headless
