// The screen a run ends on: standard output printed where DOS's console put it, back in
// the DOS code page, wrapping and scrolling as the console does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/realtime/end_screen.h"

namespace {

using realtime::EndScreen;

std::string row_text(const pc::Display& display, int row) {
    std::string text;
    for (int column = 0; column < 80; column++) text += char(display.cells[row * 80 + column]);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

struct Screen {
    std::vector<uint16_t> cells = std::vector<uint16_t>(80 * 25, 0x0720);
    pc::Display display() {
        pc::Display d;
        d.cells = cells.data();
        return d;
    }
};

TEST(EndScreen, TheFastExitLineLandsAtTheCursorInTheDosCodePage) {
    Screen screen;
    screen.cells[0] = 0x1E41; // a cell of another colour keeps its colour
    EndScreen end(screen.display(), "\u2261 Fast exit [CHEAT CODE]\n");
    const pc::Display& shown = end.at(1234);
    EXPECT_EQ(row_text(shown, 0), "\xF0 Fast exit [CHEAT CODE]");
    EXPECT_EQ(shown.cells[0], 0x1EF0);
    EXPECT_EQ(shown.cells[1], 0x0720);
    EXPECT_EQ(shown.cursor_column, 0);
    EXPECT_EQ(shown.cursor_row, 1);
    EXPECT_EQ(shown.clock, 1234u);
    // The machine's own screen is left as it was.
    EXPECT_EQ(screen.cells[0], 0x1E41);
}

TEST(EndScreen, LongLinesWrapAndTheBottomRowScrollsUp) {
    Screen screen;
    screen.cells[0] = 0x0758; // 'X' on the top row goes off the screen
    pc::Display last = screen.display();
    last.cursor_row = 24;
    last.cursor_column = 75;
    EndScreen end(last, "abcdefgh\n");
    const pc::Display& shown = end.at(0);
    EXPECT_EQ(row_text(shown, 0), "");
    EXPECT_EQ(row_text(shown, 22).substr(75), "abcde");
    EXPECT_EQ(row_text(shown, 23), "fgh");
    EXPECT_EQ(row_text(shown, 24), "");
    EXPECT_EQ(shown.cursor_row, 24);
}

TEST(EndScreen, AGraphicsScreenIsLeftAlone) {
    pc::Display last;
    last.mode = 0x13;
    EndScreen end(last, "text\n");
    EXPECT_EQ(end.at(0).cells, nullptr);
}

} // namespace
