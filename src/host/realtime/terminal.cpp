/*
 * Turns a text display into lines of UTF-8 with ANSI colour codes, leaving out the blank right end
 * of each row and the blank rows at the bottom. A cell has its character in the low byte and its
 * attribute in the high byte, and rows start 80 cells apart whatever the number of columns.
 */
#include "host/realtime/terminal.h"
#include "pc/cp437.h"

namespace realtime {

namespace {

// The PC orders its colours blue, green, red as bits 0-2; ANSI orders them red, green, blue.
constexpr int AnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// An empty character shows only its background: 0x0720 is blank, 0x1720 is not.
bool blank(uint16_t cell) {
    uint8_t character = uint8_t(cell);
    bool empty = character == 0 || character == ' ' || character == 0xFF;
    return empty && ((cell >> 12) & 7) == 0;
}

int last_shown(const pc::Display& display, int row) {
    for (int column = display.columns - 1; column >= 0; column--) {
        if (!blank(display.cells[row * 80 + column])) return column;
    }
    return -1;
}

// With blink on, attribute 0x9E gives "0;93;44;5"; with it off, the top bit brightens the
// background instead and the codes are "0;93;104".
std::string sgr(uint8_t attribute, bool blink) {
    int foreground = attribute & 15;
    int background = (attribute >> 4) & (blink ? 7 : 15);
    std::string codes = "\x1b[0;";
    codes += std::to_string((foreground & 8 ? 90 : 30) + AnsiOrder[foreground & 7]);
    codes += ';';
    codes += std::to_string((background & 8 ? 100 : 40) + AnsiOrder[background & 7]);
    if (blink && (attribute & 0x80)) codes += ";5";
    return codes + 'm';
}

} // namespace

std::string ansi_screen(const pc::Display& display) {
    std::string text;
    if (display.mode == 0x13 || display.cells == nullptr) return text;
    int last_row = display.rows - 1;
    while (last_row >= 0 && last_shown(display, last_row) < 0) last_row--;
    for (int row = 0; row <= last_row; row++) {
        int last = last_shown(display, row);
        // No attribute equals -1, so each row's first cell sets its colours again after the reset
        // that ended the row before.
        int attribute = -1;
        for (int column = 0; column <= last; column++) {
            uint16_t cell = display.cells[row * 80 + column];
            if ((cell >> 8) != attribute) {
                attribute = cell >> 8;
                text += sgr(uint8_t(attribute), display.blink);
            }
            uint8_t character = uint8_t(cell);
            text += character == 0 ? " " : pc::cp437_utf8(character);
        }
        text += "\x1b[0m\n";
    }
    return text;
}

} // namespace realtime
