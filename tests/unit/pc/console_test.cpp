// The conio console: window-relative cursor, wrap and scroll inside the window, the
// attribute rules, text modes and the two-part extended keys.
#include <gtest/gtest.h>

#include <string>

#include "pc/machine.h"

namespace {

// The characters of one screen row, columns first to last (1-based, inclusive).
std::string row_text(const pc::Machine& m, int row, int first = 1, int last = 80) {
    // A cell holds the character in its low byte and the attribute in its high byte. cell() counts
    // from 0, while these helpers count from 1 like the console calls.
    std::string text;
    for (int column = first; column <= last; column++)
        text += char(m.vga.cell(column - 1, row - 1) & 0xFF);
    return text;
}

uint8_t attribute_at(const pc::Machine& m, int column, int row) {
    return uint8_t(m.vga.cell(column - 1, row - 1) >> 8);
}

TEST(Console, CarriageReturnGoesToTheWindowsFirstColumnOnly) {
    pc::Machine m;
    pc::window(10, 5, 30, 10);
    pc::cputs("abc\rX");
    // Column 9 lies outside the window and stays blank. The X replaces the a in column 10, the
    // window's first, and the rest of the row is kept.
    EXPECT_EQ(row_text(m, 5, 9, 13), " Xbc ");
    EXPECT_EQ(pc::wherex(), 2);
    EXPECT_EQ(pc::wherey(), 1);
}

TEST(Console, LineFeedMovesDownAndKeepsTheColumn) {
    pc::Machine m;
    pc::window(10, 5, 30, 10);
    pc::cputs("ab\ncd");
    EXPECT_EQ(row_text(m, 5, 10, 13), "ab  ");
    EXPECT_EQ(row_text(m, 6, 10, 13), "  cd");
    // The line feed leaves the cursor in column 3, so "cd" fills columns 3 and 4.
    EXPECT_EQ(pc::wherex(), 5);
    EXPECT_EQ(pc::wherey(), 2);
}

TEST(Console, BackspaceStepsBackWithinTheRowAndBellShowsNothing) {
    pc::Machine m;
    // The first backspace has nowhere to go in column 1. The two later ones move without erasing,
    // so X replaces a and b stays.
    pc::cputs("\bab\b\bX\a");
    EXPECT_EQ(row_text(m, 1, 1, 3), "Xb ");
    EXPECT_EQ(pc::wherex(), 2);
}

TEST(Console, WrapsAtTheWindowsRightEdge) {
    pc::Machine m;
    // Four columns wide, so the e is the first character to wrap.
    pc::window(5, 1, 8, 3);
    pc::textattr(0x1E);
    pc::cputs("abcdef");
    EXPECT_EQ(row_text(m, 1, 4, 9), " abcd ");
    EXPECT_EQ(row_text(m, 2, 4, 9), " ef   ");
    EXPECT_EQ(attribute_at(m, 8, 1), 0x1E);
    EXPECT_EQ(attribute_at(m, 9, 1), 0x07);
    EXPECT_EQ(pc::wherex(), 3);
    EXPECT_EQ(pc::wherey(), 2);
    // The screen's cursor counts from 0 over the whole screen: window column 3 is screen column 7,
    // hence 6.
    EXPECT_EQ(m.vga.cursor_column(), 6);
    EXPECT_EQ(m.vga.cursor_row(), 1);
}

TEST(Console, ScrollsOnlyTheWindow) {
    pc::Machine m;
    for (int row = 1; row <= 6; row++) {
        pc::gotoxy(1, row);
        pc::cputs("########");
    }
    // Four columns by three rows, with a border of # left on every side to show any write outside.
    pc::window(3, 2, 6, 4);
    pc::textattr(0x1A);
    pc::clrscr();
    // Four lines in three rows scroll once, which loses "11".
    pc::cputs("11\r\n22\r\n33\r\n44");
    EXPECT_EQ(row_text(m, 1, 1, 8), "########");
    EXPECT_EQ(row_text(m, 2, 1, 8), "##22  ##");
    EXPECT_EQ(row_text(m, 3, 1, 8), "##33  ##");
    EXPECT_EQ(row_text(m, 4, 1, 8), "##44  ##");
    EXPECT_EQ(row_text(m, 5, 1, 8), "########");
    EXPECT_EQ(attribute_at(m, 6, 4), 0x1A); // the new row takes the current attribute
    EXPECT_EQ(pc::wherey(), 3);

    // Writing the window's last cell wraps at once and so scrolls.
    pc::cputs("55");
    // "44" left the cursor in column 3, so "55" fills the last two cells. The wrap then scrolls
    // the full row up to screen row 3 and leaves an empty one below.
    EXPECT_EQ(row_text(m, 3, 3, 6), "4455");
    EXPECT_EQ(row_text(m, 4, 3, 6), "    ");
    EXPECT_EQ(pc::wherex(), 1);
    EXPECT_EQ(pc::wherey(), 3);
}

TEST(Console, CursorIsOneBasedInsideTheWindow) {
    pc::Machine m;
    // 80 - 34 + 1 = 47 columns, so window column 47 is screen column 80, which is 79 for cell().
    pc::window(34, 1, 80, 25);
    pc::gotoxy(47, 2);
    pc::putch('A');
    EXPECT_EQ(m.vga.cell(79, 1) & 0xFF, 'A');
    EXPECT_EQ(pc::wherex(), 1); // wrapped to the window's next row
    EXPECT_EQ(pc::wherey(), 3);

    pc::gotoxy(5, 4);
    // Each pair is one step outside on one side, with the other coordinate valid.
    for (auto [column, row] : {std::pair{0, 1}, {48, 1}, {1, 0}, {1, 26}}) {
        pc::gotoxy(column, row); // outside the window: ignored
        EXPECT_EQ(pc::wherex(), 5);
        EXPECT_EQ(pc::wherey(), 4);
    }
    EXPECT_EQ(m.vga.cursor_column(), 33 + 4);
    EXPECT_EQ(m.vga.cursor_row(), 3);
}

TEST(Console, AnInvalidWindowIsIgnored) {
    pc::Machine m;
    pc::window(34, 1, 80, 25);
    pc::gotoxy(3, 3);
    // Edges below 1, edges past 80 by 25, and a left or top edge beyond its opposite.
    const int bad[][4] = {{0, 1, 80, 25}, {1, 0, 80, 25},  {1, 1, 81, 25},
                          {1, 1, 80, 26}, {40, 1, 39, 25}, {1, 10, 80, 9}};
    for (const auto& w : bad) pc::window(w[0], w[1], w[2], w[3]);
    EXPECT_EQ(pc::wherex(), 3);
    // Column 47 is accepted and 48 refused only if the 47-column window is still in force.
    pc::gotoxy(47, 25);
    EXPECT_EQ(pc::wherex(), 47);
    pc::gotoxy(48, 25);
    EXPECT_EQ(pc::wherex(), 47);
}

TEST(Console, ForegroundAndBackgroundKeepTheirOwnBits) {
    struct Case {
        uint8_t start;
        bool foreground;
        uint8_t colour;
        uint8_t result;
    };
    // textcolor sets bits 0 to 3 and the blink bit 7 and keeps the background in bits 4 to 6: 17h
    // with 8Ch gives 10h + 8Ch = 9Ch, and 9Fh with 02h loses its blink. textbackground sets only
    // bits 4 to 6 from the colour's low three bits, so 0Fh on 07h gives 77h.
    const Case cases[] = {
        {0x17, true, 0x0E, 0x1E},  {0x17, true, 0x8C, 0x9C},  {0x9F, true, 0x02, 0x12},
        {0x17, true, 0x7A, 0x1A},  {0x1E, false, 0x00, 0x0E}, {0x8E, false, 0x03, 0xBE},
        {0x07, false, 0x0F, 0x77},
    };
    pc::Machine m;
    for (const Case& c : cases) {
        pc::textattr(c.start);
        if (c.foreground)
            pc::textcolor(c.colour);
        else
            pc::textbackground(c.colour);
        EXPECT_EQ(m.console.attribute(), c.result)
            << std::hex << int(c.start) << (c.foreground ? " fg " : " bg ") << int(c.colour);
    }
}

TEST(Console, TextModesResetScreenWindowAndAttribute) {
    pc::Machine m;
    pc::window(10, 10, 20, 20);
    pc::textattr(0x1E);
    pc::cputs("x");
    pc::textmode(pc::TextMode80x50);
    EXPECT_EQ(m.vga.rows(), 50);
    EXPECT_EQ(m.console.attribute(), 7);
    // The x was written to this cell; a blank with attribute 7 shows that the screen was cleared.
    EXPECT_EQ(m.vga.cell(9, 9), 0x0720);
    // Reachable only if the window now spans the whole new screen.
    pc::gotoxy(80, 50);
    EXPECT_EQ(pc::wherex(), 80);
    EXPECT_EQ(pc::wherey(), 50);

    pc::textmode(pc::TextMode80x25);
    EXPECT_EQ(m.vga.rows(), 25);
    EXPECT_EQ(pc::wherey(), 1);
    // Row 26 was valid in the 50-row mode; here it is ignored and the cursor stays in row 1.
    pc::gotoxy(1, 26);
    EXPECT_EQ(pc::wherey(), 1);
}

TEST(Console, PrintFormatsWithoutALengthLimit) {
    pc::Machine m;
    std::string name(320, 'n');
    int n = pc::cprintf("%s|%lu|%3.1f|%04d|%c", name.c_str(), 4000000000ul, 2.5, 7, 'z');
    // After the 320 n's, four full rows, the rest is 11 + 4 + 5 + 2 = 22 characters, separators
    // included.
    EXPECT_EQ(n, 320 + 22);
    EXPECT_EQ(row_text(m, 4), std::string(80, 'n'));
    EXPECT_EQ(row_text(m, 5, 1, 24), "|4000000000|2.5|0007|z  ");
}

TEST(Console, EveryCharacterIsChargedAsItIsWritten) {
    pc::Machine m;
    uint64_t before = m.main_clock();
    pc::cputs("\r\nab");
    // Carriage return and line feed cost as much as a visible character. main_clock() leaves out
    // the time spent in tick handlers, which would blur the count.
    EXPECT_EQ(m.main_clock() - before, 4 * pc::cost::ConsoleCharacter);
}

TEST(Console, AnExtendedKeyReadsAsZeroThenItsScanCode) {
    pc::Machine m;
    // A key has its scan code in the high byte and its ASCII code in the low one. Both 0 and E0h
    // there mark an extended key, and getch() returns 0 first for either.
    m.bios.put_key(0x4800); // Up on the keypad: ASCII 0
    m.bios.put_key(0x50E0); // grey Down: ASCII E0h
    m.bios.put_key(0x1E61); // 'a'
    EXPECT_EQ(pc::getch(), 0);
    // The scan code still owed counts as a key waiting, although it is only the second half of
    // one.
    EXPECT_NE(pc::kbhit(), 0);
    EXPECT_EQ(pc::getch(), 0x48);
    EXPECT_EQ(pc::getch(), 0);
    EXPECT_EQ(pc::getch(), 0x50);
    EXPECT_NE(pc::kbhit(), 0);
    EXPECT_EQ(pc::getch(), 'a');
    EXPECT_EQ(pc::kbhit(), 0);
}

// Puts a key in the type-ahead buffer once the clock reaches a given time.
struct LateKey : pc::Host {
    uint64_t at;
    bool done = false;
    explicit LateKey(uint64_t at) : at(at) {}
    void yield(pc::Machine& m) override {
        // done takes the result of put_key, so a key that wasn't accepted is tried again at the
        // next yield.
        if (!done && m.clock() >= at) done = m.bios.put_key(0x1C0D);
    }
};

TEST(Console, ReadKeyWaitsInVirtualTime) {
    // Declared before the machine and so destroyed after it, because the machine is given a
    // pointer to it.
    LateKey host(pc::cost::ClocksPerSecond);
    pc::Machine m(&host);
    EXPECT_EQ(pc::getch(), 13);
    EXPECT_GE(m.clock(), pc::cost::ClocksPerSecond);
    // The wait has to notice the key within one timer tick of its arrival.
    EXPECT_LT(m.clock(), pc::cost::ClocksPerSecond + pc::cost::ClocksPerTick);
}

} // namespace
