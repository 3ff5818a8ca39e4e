// The text screen as UTF-8, for captures and the terminal.
#include "host/render/text_lines.h"

#include "pc/cp437.h"

namespace render {

namespace {

// Bytes that show as nothing: the null character, the blank and the no-break blank.
bool blank(uint8_t character) {
    return character == 0x00 || character == 0x20 || character == 0xFF;
}

} // namespace

std::string text_lines(const pc::Display& display) {
    std::string lines;
    if (display.mode == pc::ModeGraphics320x200 || !display.cells) return lines;
    for (int row = 0; row < display.rows; row++) {
        const uint16_t* cells = display.cells + row * pc::Vga::MaxColumns;
        int end = display.columns;
        while (end > 0 && blank(uint8_t(cells[end - 1]))) end--;
        for (int column = 0; column < end; column++)
            lines += pc::cp437_utf8(uint8_t(cells[column]));
        lines += '\n';
    }
    return lines;
}

} // namespace render
