// The VGA's mode set and DAC ports, and the code page table behind every text capture.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "pc/cp437.h"
#include "pc/machine.h"

namespace {

// Copies one DAC entry as red, green and blue, so that a whole colour can be compared at once.
std::array<int, 3> entry(const pc::Machine& m, int index) {
    return {m.vga.dac()[index][0], m.vga.dac()[index][1], m.vga.dac()[index][2]};
}

TEST(Dac, DataWritesKeepSixBitsAndStepTheIndexAcrossEntriesAndPast255) {
    pc::Machine m;
    pc::outp(0x3C8, 254);
    // The top two bits are dropped: FFh gives 63, 40h gives 0, 81h gives 1 and C2h gives 2. Three
    // values fill an entry, so these ten cover 254, 255 and, after the wrap, 0; the 9 is the red
    // of entry 1.
    const uint8_t data[] = {0xFF, 0x40, 0x3F, 1, 2, 3, 0x81, 0xC2, 0x03, 9};
    for (uint8_t v : data) pc::outp(0x3C9, v);
    EXPECT_EQ(entry(m, 254), (std::array<int, 3>{63, 0, 63}));
    EXPECT_EQ(entry(m, 255), (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(entry(m, 0), (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(m.vga.dac()[1][0], 9);

    // A new index starts over at red.
    pc::outp(0x3C8, 7);
    pc::outp(0x3C9, 10);
    // Entry 7 has received only its red. Setting the index again abandons that triple, so 20 lands
    // on the red of entry 8 and not on a green.
    pc::outp(0x3C8, 8);
    pc::outp(0x3C9, 20);
    pc::outp(0x3C9, 21);
    pc::outp(0x3C9, 22);
    EXPECT_EQ(m.vga.dac()[7][0], 10);
    EXPECT_EQ(entry(m, 8), (std::array<int, 3>{20, 21, 22}));

    // Port 3C7h sets the index for reading, which steps and wraps the same way: entry 255, then
    // entry 0.
    pc::outp(0x3C7, 255);
    const int back[] = {1, 2, 3, 1, 2, 3};
    for (int v : back) EXPECT_EQ(pc::inp(0x3C9), v);
}

TEST(Dac, ModeSetsLoadTheirDefaultTables) {
    using E = std::array<int, 3>;
    pc::Machine m;
    pc::video_mode(pc::ModeGraphics320x200);
    struct Case {
        int index;
        E colour;
    };
    const Case graphics[] = {
        {0, {0, 0, 0}},    {6, {42, 21, 0}},   {9, {21, 21, 63}},   {15, {63, 63, 63}},
        {16, {0, 0, 0}},   {23, {24, 24, 24}}, {31, {63, 63, 63}},  {32, {0, 0, 63}},
        {36, {63, 0, 63}}, {40, {63, 0, 0}},   {44, {63, 63, 0}},   {48, {0, 63, 0}},
        {52, {0, 63, 63}}, {55, {0, 16, 63}},  {56, {31, 31, 63}},  {80, {45, 45, 63}},
        {104, {0, 0, 28}}, {176, {0, 0, 16}},  {247, {11, 12, 16}}, {248, {0, 0, 0}},
        {255, {0, 0, 0}},
    };
    for (const Case& c : graphics) EXPECT_EQ(entry(m, c.index), c.colour) << c.index;

    pc::video_mode(pc::ModeText80x25);
    EXPECT_EQ(entry(m, 6), (E{42, 21, 0}));
    // Entry 32 was blue in the graphics mode, so the text mode must have loaded its own table.
    EXPECT_EQ(entry(m, 32), (E{0, 0, 0}));
}

TEST(Vga, AModeSetClearsTheScreenAndHomesTheCursor) {
    pc::Machine m;
    // Disturbs the state first, so that each check below shows a reset and not just a starting
    // value.
    m.vga.set_cell(5, 5, 'x', 0x1E);
    m.vga.set_cursor(10, 10);
    m.vga.set_blink(false);
    m.vga.plane()[100] = 7;
    m.vga.set_mode(0x13);
    EXPECT_TRUE(m.vga.graphics());
    EXPECT_EQ(m.vga.plane()[100], 0);
    // A blank (20h) in attribute 07h: the text cells are cleared even by a graphics mode set.
    EXPECT_EQ(m.vga.cell(5, 5), 0x0720);
    EXPECT_EQ(m.vga.cursor_column(), 0);
    EXPECT_EQ(m.vga.cursor_row(), 0);
    EXPECT_TRUE(m.vga.blink());

    m.vga.set_mode(0x03, 50);
    EXPECT_EQ(m.vga.rows(), 50);
    // An unknown mode is ignored as a whole: the mode and the 50 rows both stay.
    m.vga.set_mode(0x07); // not a mode this card has
    EXPECT_EQ(m.vga.mode(), 0x03);
    EXPECT_EQ(m.vga.rows(), 50);
}

TEST(Vga, CellsAndCursorOutsideTheScreenAreIgnored) {
    pc::Machine m;
    m.vga.set_cell(0, 25, 'x', 7); // row 26 does not exist in 80x25
    // Column 80 of row 0 would be column 0 of row 1 if the offset were computed unchecked, which
    // is why cell (0, 1) is looked at below.
    m.vga.set_cell(80, 0, 'x', 7);
    m.vga.set_cursor(3, 25);
    EXPECT_EQ(m.vga.cell(0, 25), 0x0720);
    EXPECT_EQ(m.vga.cell(0, 1), 0x0720);
    EXPECT_EQ(m.vga.cursor_row(), 0);
}

TEST(CodePage, ShowsEveryByteAsItsGlyph) {
    const std::pair<int, const char*> samples[] = {
        {0x00, " "}, {0x01, "☺"}, {0x0A, "◙"}, {0x1F, "▼"}, {0x41, "A"},
        {0x7F, "⌂"}, {0x84, "ä"}, {0xA0, "á"}, {0xA3, "ú"}, {0xB3, "│"},
        {0xBA, "║"}, {0xC9, "╔"}, {0xCD, "═"}, {0xDB, "█"}, {0xDF, "▀"},
        {0xE1, "ß"}, {0xF9, "∙"}, {0xFA, "·"}, {0xFE, "■"}, {0xFF, "\u00A0"},
    };
    for (auto [byte, glyph] : samples) EXPECT_STREQ(pc::cp437_utf8(uint8_t(byte)), glyph) << byte;

    // Every byte but 00h and the blank has a glyph of its own, one code point long.
    std::set<std::string> seen;
    // Starts at 1 because 00h shows as the same blank as 20h and would count as a repeat.
    for (int b = 1; b < 256; b++) {
        std::string g = pc::cp437_utf8(uint8_t(b));
        int continuation = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx. Size minus their number is the count of
        // code points: a box line of three bytes has two of them, which leaves one.
        for (unsigned char c : g) continuation += (c & 0xC0) == 0x80;
        EXPECT_EQ(int(g.size()) - continuation, 1) << b;
        EXPECT_TRUE(seen.insert(g).second) << "byte " << b << " repeats " << g;
    }
}

} // namespace
