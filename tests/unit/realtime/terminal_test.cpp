// The last text screen as the terminal gets it: colours, the code page, what is cut.
#include <gtest/gtest.h>

#include "host/realtime/terminal.h"

namespace {

TEST(AnsiScreen, ColoursCodePageAndTrailingBlanks) {
    pc::Machine machine;
    machine.vga.set_mode(0x03);
    machine.vga.set_cell(0, 0, 'A', 0x1E);  // yellow on blue
    machine.vga.set_cell(1, 0, 0xC4, 0x1E); // a line of the box set
    machine.vga.set_cell(2, 2, 'b', 0x06);  // brown on black
    machine.vga.set_cell(3, 2, ' ', 0x40);  // a red blank still shows
    machine.vga.set_cell(4, 2, ' ', 0x07);  // a black one does not
    EXPECT_EQ(realtime::ansi_screen(machine.display()),
              "\x1b[0;93;44mA\xE2\x94\x80\x1b[0m\n"
              "\x1b[0m\n"
              "\x1b[0;37;40m  \x1b[0;33;40mb\x1b[0;30;41m \x1b[0m\n");
}

TEST(AnsiScreen, BitSevenBlinksOrBrightensTheBackground) {
    pc::Machine machine;
    machine.vga.set_mode(0x03);
    machine.vga.set_cell(0, 0, '!', 0x8C);
    EXPECT_EQ(realtime::ansi_screen(machine.display()), "\x1b[0;91;40;5m!\x1b[0m\n");
    machine.vga.set_blink(false);
    EXPECT_EQ(realtime::ansi_screen(machine.display()), "\x1b[0;91;100m!\x1b[0m\n");
}

TEST(AnsiScreen, NothingForAGraphicsOrABlankScreen) {
    pc::Machine machine;
    machine.vga.set_mode(0x03);
    EXPECT_EQ(realtime::ansi_screen(machine.display()), "");
    machine.vga.set_mode(0x13);
    EXPECT_EQ(realtime::ansi_screen(machine.display()), "");
}

} // namespace
