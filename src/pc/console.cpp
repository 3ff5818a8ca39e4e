// The runtime's console: direct writes into the text cells, inside a window that wraps
// at its right edge and scrolls at its bottom, and the BIOS keyboard service behind it.
#include "pc/console.h"

#include <cstdio>
#include <string>

#include "pc/machine.h"

namespace pc {

// Characters become cell writes at a cursor kept relative to the window: print and write pass each
// byte to put, which advances x_ and y_, scrolls once y_ leaves the last row and then moves the
// VGA cursor. The window edges are 0-based screen cells, while go_to, column, row and set_window
// count from 1. Whatever changes x_ or y_ must end in sync_cursor. The key calls share
// pending_scan_, because an extended key takes two reads.
void Console::reset() {
    Vga& vga = machine_.vga;
    left_ = 0;
    top_ = 0;
    right_ = vga.columns() - 1;
    bottom_ = vga.rows() - 1;
    attribute_ = 7;
    x_ = 0;
    y_ = 0;
    sync_cursor();
}

void Console::clear() {
    machine_.charge(cost::ConsoleCharacter);
    for (int row = top_; row <= bottom_; row++)
        for (int column = left_; column <= right_; column++)
            machine_.vga.set_cell(column, row, ' ', attribute_);
    x_ = 0;
    y_ = 0;
    sync_cursor();
}

void Console::set_foreground(uint8_t colour) {
    // Bit 7 comes from the colour along with the low four bits; only the background bits 4 to 6
    // survive. Attribute 17h with colour 8Eh gives 9Eh.
    attribute_ = uint8_t((attribute_ & 0x70) | (colour & 0x8F));
}

void Console::set_background(uint8_t colour) {
    attribute_ = uint8_t((attribute_ & 0x8F) | ((colour & 7) << 4));
}

int Console::print(const char* format, va_list arguments) {
    va_list copy;
    // The measuring pass uses up its argument list, so it runs on a copy and leaves the original
    // for the real formatting.
    va_copy(copy, arguments);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) return -1;
    std::string text(size_t(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    for (int i = 0; i < length; i++) put(text[size_t(i)]);
    return length;
}

int Console::write(const char* text) {
    char last = 0;
    for (; *text; text++) put(last = *text);
    // The last character as 0 to 255, or 0 for an empty text.
    return uint8_t(last);
}

void Console::put(char c) {
    machine_.charge(cost::ConsoleCharacter);
    int width = right_ - left_ + 1;
    switch (c) {
    case '\r': x_ = 0; break;
    // Only the row changes; a text that wants the left edge as well must send a carriage return.
    case '\n': y_++; break;
    case '\b':
        if (x_ > 0) x_--;
        break;
    case '\a': break;
    default:
        machine_.vga.set_cell(left_ + x_, top_ + y_, uint8_t(c), attribute_);
        // The wrap comes right after the last column is filled, so a character in the bottom right
        // cell scrolls the window at once.
        if (++x_ == width) {
            x_ = 0;
            y_++;
        }
        break;
    }
    // One call moves down at most one row, so a single scroll is enough.
    if (y_ > bottom_ - top_) {
        scroll_up();
        y_ = bottom_ - top_;
    }
    sync_cursor();
}

void Console::go_to(int column, int row) {
    if (column < 1 || column > right_ - left_ + 1 || row < 1 || row > bottom_ - top_ + 1) return;
    x_ = column - 1;
    y_ = row - 1;
    sync_cursor();
}

int Console::column() const {
    return x_ + 1;
}

int Console::row() const {
    return y_ + 1;
}

void Console::set_window(int left, int top, int right, int bottom) {
    const Vga& vga = machine_.vga;
    if (left < 1 || top < 1 || right > vga.columns() || bottom > vga.rows() || left > right ||
        top > bottom)
        return;
    left_ = left - 1;
    top_ = top - 1;
    right_ = right - 1;
    bottom_ = bottom - 1;
    x_ = 0;
    y_ = 0;
    sync_cursor();
}

void Console::text_mode(int mode) {
    if (mode != TextMode80x25 && mode != TextMode80x50) return;
    machine_.charge(cost::ModeSet);
    machine_.vga.set_mode(ModeText80x25, mode == TextMode80x50 ? 50 : 25);
    // Must follow set_mode, since reset takes the window's size from the new columns and rows.
    reset();
}

int Console::read_key() {
    if (pending_scan_ >= 0) {
        machine_.charge(cost::SharedRead);
        int scan = pending_scan_;
        pending_scan_ = -1;
        return scan;
    }
    do machine_.charge(cost::SharedRead);
    while (!machine_.bios.key_waiting());
    uint16_t key = machine_.bios.take_key();
    uint8_t ascii = uint8_t(key & 0xFF);
    // An extended key (ASCII 0, or E0h for the grey keys) comes as 0, then its scan code.
    if (ascii == 0 || ascii == 0xE0) {
        // Key 4800h returns 0 now and 48h on the next call, which doesn't touch the BIOS buffer.
        pending_scan_ = key >> 8;
        return 0;
    }
    return ascii;
}

int Console::key_available() {
    return pending_scan_ >= 0 || machine_.bios.key_waiting() ? 1 : 0;
}

void Console::scroll_up() {
    Vga& vga = machine_.vga;
    // Rows go from the top down so that each is copied before it is overwritten. A window of one
    // row skips this and is only blanked.
    for (int row = top_; row < bottom_; row++)
        for (int column = left_; column <= right_; column++) {
            uint16_t below = vga.cell(column, row + 1);
            vga.set_cell(column, row, uint8_t(below & 0xFF), uint8_t(below >> 8));
        }
    for (int column = left_; column <= right_; column++)
        vga.set_cell(column, bottom_, ' ', attribute_);
}

void Console::sync_cursor() {
    machine_.vga.set_cursor(left_ + x_, top_ + y_);
}

} // namespace pc
