#include "host/realtime/end_screen.h"
#include "pc/cp437.h"

#include <algorithm>
#include <cstring>

namespace realtime {

namespace {

// The length of the UTF-8 sequence that starts with this byte.
size_t sequence_length(uint8_t lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The byte of the DOS code page that a UTF-8 sequence stands for; '?' for one it lacks.
uint8_t code_page_byte(const char* sequence, size_t length) {
    if (length == 1 && uint8_t(sequence[0]) >= 0x20 && uint8_t(sequence[0]) < 0x7F) {
        return uint8_t(sequence[0]);
    }
    for (int byte = 1; byte < 256; byte++) {
        const char* utf8 = pc::cp437_utf8(uint8_t(byte));
        if (std::strlen(utf8) == length && std::memcmp(utf8, sequence, length) == 0) {
            return uint8_t(byte);
        }
    }
    return '?';
}

} // namespace

EndScreen::EndScreen(const pc::Display& last, const std::string& output) : display_(last) {
    if (last.mode == 0x13 || last.cells == nullptr) return;
    cells_.assign(last.cells, last.cells + 80 * last.rows);
    display_.cells = cells_.data();
    for (size_t i = 0; i < output.size();) {
        char c = output[i];
        if (c == '\n' || c == '\r' || c == '\t') {
            print(uint8_t(c));
            i++;
            continue;
        }
        size_t length = std::min(sequence_length(uint8_t(c)), output.size() - i);
        print(code_page_byte(output.data() + i, length));
        i += length;
    }
}

// As the console prints a character of standard output: in the colour the cell already
// has, a line feed beginning a new line, the screen scrolling up at its bottom.
void EndScreen::print(uint8_t character) {
    int& column = display_.cursor_column;
    int& row = display_.cursor_row;
    if (character == '\r') {
        column = 0;
    } else if (character == '\n') {
        column = 0;
        row++;
    } else if (character == '\t') {
        column = std::min(79, (column / 8 + 1) * 8);
    } else {
        uint16_t& cell = cells_[size_t(row * 80 + column)];
        cell = uint16_t((cell & 0xFF00) | character);
        if (++column == display_.columns) {
            column = 0;
            row++;
        }
    }
    if (row == display_.rows) {
        std::copy(cells_.begin() + 80, cells_.end(), cells_.begin());
        std::fill(cells_.end() - 80, cells_.end(), uint16_t(0x0720));
        row--;
    }
}

const pc::Display& EndScreen::at(uint64_t clock) {
    display_.clock = clock;
    return display_;
}

} // namespace realtime
