// The one table of the keyboard's keys: every name and every code once, and set-1 codes
// that the keyboard can send.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "pc/keys.h"

namespace {

TEST(KeyTable, EachNameAndEachCodeOnce) {
    std::set<std::string_view> names;
    std::set<std::pair<uint8_t, uint8_t>> codes;
    for (const pc::NamedKey& key : pc::Keys) {
        EXPECT_TRUE(names.insert(key.name).second) << key.name;
        EXPECT_TRUE(codes.insert({key.code.prefix, key.code.make}).second) << key.name;
        EXPECT_TRUE(key.code.prefix == 0 || key.code.prefix == 0xE0 || key.code.prefix == 0xE1)
            << key.name;
        EXPECT_GT(key.code.make, 0) << key.name;
        EXPECT_LT(key.code.make, 0x80) << key.name; // the break code sets bit 7
        EXPECT_EQ(pc::find_key(key.name), key.code) << key.name;
        EXPECT_EQ(pc::key_name(key.code), key.name) << key.name;
    }
    EXPECT_EQ(names.size(), 101u); // the 102-key board but PrintScreen
}

TEST(KeyTable, ArrowsAreNamedByTheirBlock) {
    // Two keys send 48h: the keypad's 8 without a prefix, the grey arrow with E0h. No name
    // leaves open which one it is.
    EXPECT_EQ(pc::key("Keypad8"), (pc::KeyCode{0, 0x48}));
    EXPECT_EQ(pc::key("GreyUp"), (pc::KeyCode{0xE0, 0x48}));
    for (const char* name : {"Up", "Down", "Left", "Right", "up", "", "Keypad10", "F13"})
        EXPECT_FALSE(pc::find_key(name)) << name;
    EXPECT_EQ(pc::key_name(pc::KeyCode{0xE0, 0x01}), "");
    EXPECT_EQ(pc::key("Pause"), pc::KeyPauseCode);
}

} // namespace
