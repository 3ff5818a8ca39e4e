// The key names of the scripts and the keys that type characters.
#include <gtest/gtest.h>

#include "host/script/key_names.h"

namespace {

using pc::KeyCode;

// Every key of the keyboard's table is a script name for that key.
TEST(KeyNames, EveryKeyOfTheKeyboardByItsName) {
    for (const pc::NamedKey& named : pc::Keys) {
        auto key = script::key_named(named.name);
        // ASSERT leaves the test here because the next line dereferences the result, which is
        // empty for an unknown name.
        ASSERT_TRUE(key) << named.name;
        EXPECT_EQ(*key, named.code) << named.name;
    }
}

// The names scripts outside this program use, with the codes the keyboard sends: the
// arrows are the keypad's (as with Num Lock off), the grey keys send E0h first.
TEST(KeyNames, FixedNamesSendTheirCodes) {
    // A prefix of 0 means that the make code goes alone. Up and Keypad8 are both a bare 0x48,
    // while GreyUp is 0x48 behind 0xE0, so only the prefix tells the two arrows apart.
    const std::pair<const char*, KeyCode> cases[] = {
        {"Up", {0, 0x48}},
        {"Down", {0, 0x50}},
        {"Left", {0, 0x4B}},
        {"Right", {0, 0x4D}},
        {"Esc", {0, 0x01}},
        {"0", {0, 0x0B}},
        {"Enter", {0, 0x1C}},
        {"Space", {0, 0x39}},
        {"A", {0, 0x1E}},
        {"Z", {0, 0x2C}},
        {"LShift", {0, 0x2A}},
        {"RShift", {0, 0x36}},
        {"Ctrl", {0, 0x1D}},
        {"Alt", {0, 0x38}},
        {"F1", {0, 0x3B}},
        {"F10", {0, 0x44}},
        {"F11", {0, 0x57}},
        {"F12", {0, 0x58}},
        {"NumLock", {0, 0x45}},
        {"Keypad8", {0, 0x48}},
        {"KeypadPlus", {0, 0x4E}},
        {"GreyEnter", {0xE0, 0x1C}},
        {"GreySlash", {0xE0, 0x35}},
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
        {"Pause", pc::KeyPauseCode},
    };
    for (auto [name, code] : cases) {
        auto key = script::key_named(name);
        ASSERT_TRUE(key) << name;
        // Prefix and make code are compared apart, so a failure tells which half differs.
        EXPECT_EQ(key->prefix, code.prefix) << name;
        EXPECT_EQ(key->make, code.make) << name;
    }
}

// Each key found is compared with those before it, so two characters leading to one key fail at
// the second of them.
TEST(KeyNames, EveryLetterAndDigitHasItsOwnKey) {
    std::vector<KeyCode> seen;
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
        auto key = script::key_named(std::string(1, c));
        ASSERT_TRUE(key) << c;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), *key), 0) << c;
        seen.push_back(*key);
    }
}

// Names match exactly, in case and length: "a" fails although "A" is a key, "F01" is not F1, and
// "Space " fails for its trailing blank.
TEST(KeyNames, UnknownAndWronglyCasedNames) {
    for (const char* name : {"", "a", "up", "esc", "ESC", "F0", "F13", "F01", "Grey", "GreyPgup",
                             "Keypad10", "Shift", "Space ", "AA"})
        EXPECT_FALSE(script::key_named(name)) << '"' << name << '"';
}

// Characters that share a key differ in the Shift flag alone: '1' and '!' are both 0x02, the
// second with Shift.
TEST(TypedKeys, UsLayout) {
    struct Case {
        char character;
        uint8_t make;
        bool shift;
    } cases[] = {
        {'a', 0x1E, false}, {'A', 0x1E, true},   {'z', 0x2C, false}, {'1', 0x02, false},
        {'!', 0x02, true},  {'0', 0x0B, false},  {')', 0x0B, true},  {'@', 0x03, true},
        {' ', 0x39, false}, {'-', 0x0C, false},  {'_', 0x0C, true},  {'=', 0x0D, false},
        {'+', 0x0D, true},  {'\'', 0x28, false}, {'"', 0x28, true},  {'/', 0x35, false},
        {'?', 0x35, true},  {'`', 0x29, false},  {'~', 0x29, true},  {'\\', 0x2B, false},
        {'|', 0x2B, true},  {'.', 0x34, false},  {'>', 0x34, true},  {';', 0x27, false},
        {':', 0x27, true},  {'{', 0x1A, true},   {']', 0x1B, false},
    };
    for (const Case& c : cases) {
        auto typed = script::key_for_character(c.character);
        ASSERT_TRUE(typed) << c.character;
        EXPECT_EQ(typed->key, (KeyCode{0, c.make})) << c.character;
        EXPECT_EQ(typed->shift, c.shift) << c.character;
    }
    // Tab and line feed cannot be typed as characters, nor can NUL, 0x7F or a byte above ASCII.
    // The message prints the number, as these would not be legible.
    for (char c : {'\t', '\n', '\0', '\x7F', '\x84'})
        EXPECT_FALSE(script::key_for_character(c)) << int(c);
}

} // namespace
