// The VGA's mode set, its DAC ports and the text cells.
#include "pc/vga.h"

#include <cstring>

namespace pc {

namespace {

// The sixteen colours of the EGA palette in 6-bit components: the text colours and the
// first sixteen entries of mode 13h.
constexpr uint8_t EgaColours[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

// Entries 16-31 of mode 13h: a grey ramp.
constexpr uint8_t Greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// Entries 32-247 of mode 13h: nine rings of 24 hues, at three intensities of three
// saturations each. A ring runs blue, magenta, red, yellow, green, cyan and back, with
// each component stepping through the five levels of its row.
constexpr uint8_t RingLevels[9][5] = {
    {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
};

} // namespace

Vga::Vga(Machine& machine) : machine_(machine) {
    set_mode(0x03);
}

void Vga::set_mode(uint8_t mode, int rows) {
    if (mode != 0x03 && mode != 0x13) return; // the BIOS ignores a mode it does not have
    mode_ = mode;
    columns_ = MaxColumns;
    rows_ = (mode == 0x03 && rows == 50) ? 50 : 25;
    for (uint16_t& c : cells_) c = 0x0720;
    std::memset(plane_, 0, sizeof plane_);
    cursor_column_ = 0;
    cursor_row_ = 0;
    cursor_visible_ = true;
    // The mode set reprograms the attribute controller: bit 7 blinks again.
    blink_ = true;
    dac_write_index_ = 0;
    dac_component_ = 0;
    dac_read_index_ = 0;
    dac_read_component_ = 0;
    dac_reading_ = false;
    load_default_dac();
}

void Vga::load_default_dac() {
    std::memset(dac_, 0, sizeof dac_);
    for (int i = 0; i < 16; i++) std::memcpy(dac_[i], EgaColours[i], 3);
    if (mode_ != 0x13) return;
    for (int i = 0; i < 16; i++) dac_[16 + i][0] = dac_[16 + i][1] = dac_[16 + i][2] = Greys[i];
    int entry = 32;
    for (const auto& l : RingLevels) {
        for (int i = 0; i < 4; i++, entry++) set_dac(entry, l[i], l[0], l[4]);
        for (int i = 0; i < 4; i++, entry++) set_dac(entry, l[4], l[0], l[4 - i]);
        for (int i = 0; i < 4; i++, entry++) set_dac(entry, l[4], l[i], l[0]);
        for (int i = 0; i < 4; i++, entry++) set_dac(entry, l[4 - i], l[4], l[0]);
        for (int i = 0; i < 4; i++, entry++) set_dac(entry, l[0], l[4], l[i]);
        for (int i = 0; i < 4; i++, entry++) set_dac(entry, l[0], l[4 - i], l[4]);
    }
}

uint8_t Vga::read(uint16_t port) {
    switch (port) {
    case 0x3C7: return dac_reading_ ? 3 : 0; // DAC state: 3 after a read index, 0 after a write
    case 0x3C8: return dac_write_index_;
    case 0x3C9: {
        uint8_t value = dac_[dac_read_index_][dac_read_component_];
        if (++dac_read_component_ == 3) {
            dac_read_component_ = 0;
            dac_read_index_++;
        }
        return value;
    }
    default: return 0xFF;
    }
}

void Vga::write(uint16_t port, uint8_t value) {
    switch (port) {
    case 0x3C7:
        dac_read_index_ = value;
        dac_read_component_ = 0;
        dac_reading_ = true;
        break;
    case 0x3C8:
        dac_write_index_ = value;
        dac_component_ = 0;
        dac_reading_ = false;
        break;
    case 0x3C9:
        // The DAC takes 6 bits a component; the index moves on after blue and wraps at 256.
        dac_[dac_write_index_][dac_component_] = value & 0x3F;
        if (++dac_component_ == 3) {
            dac_component_ = 0;
            dac_write_index_++;
        }
        break;
    default: break;
    }
}

void Vga::set_dac(int index, uint8_t red, uint8_t green, uint8_t blue) {
    if (index < 0 || index > 255) return;
    dac_[index][0] = red & 0x3F;
    dac_[index][1] = green & 0x3F;
    dac_[index][2] = blue & 0x3F;
}

void Vga::set_cell(int column, int row, uint8_t character, uint8_t attribute) {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return;
    cells_[row * MaxColumns + column] = uint16_t(character | attribute << 8);
}

void Vga::set_cursor(int column, int row) {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return;
    cursor_column_ = column;
    cursor_row_ = row;
}

} // namespace pc
