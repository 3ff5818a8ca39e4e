// The VGA: mode 13h's plane at A000h, the 256-entry DAC with 6-bit components behind
// ports 3C8h and 3C9h, and the text cells at B800h with the cursor and the blink switch.
#pragma once

#include <cstdint>

namespace pc {

class Machine;

class Vga {
  public:
    static constexpr int MaxColumns = 80;
    static constexpr int MaxRows = 50;

    explicit Vga(Machine& machine);

    // Video BIOS function 00h. Mode 3 with rows 50 is the 80x50 text mode (the 8x8 font
    // loaded after mode 3). Clears the screen and loads the default DAC.
    void set_mode(uint8_t mode, int rows = 25);
    uint8_t mode() const { return mode_; }
    bool graphics() const { return mode_ == 0x13; }

    uint8_t read(uint16_t port);
    void write(uint16_t port, uint8_t value);

    uint8_t* plane() { return plane_; }
    const uint8_t* plane() const { return plane_; }
    const uint8_t (*dac() const)[3] { return dac_; }
    void set_dac(int index, uint8_t red, uint8_t green, uint8_t blue);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    const uint16_t* cells() const { return cells_; }
    uint16_t cell(int column, int row) const { return cells_[row * MaxColumns + column]; }
    void set_cell(int column, int row, uint8_t character, uint8_t attribute);
    void set_cursor(int column, int row);
    int cursor_column() const { return cursor_column_; }
    int cursor_row() const { return cursor_row_; }
    bool cursor_visible() const { return cursor_visible_; }
    void set_blink(bool enable) { blink_ = enable; }
    bool blink() const { return blink_; }

  private:
    void load_default_dac();

    Machine& machine_;
    uint8_t mode_ = 0x03;
    int columns_ = 80;
    int rows_ = 25;
    uint8_t plane_[64000 + 2] = {};
    uint8_t dac_[256][3] = {};
    uint8_t dac_write_index_ = 0;
    int dac_component_ = 0;
    uint8_t dac_read_index_ = 0;
    int dac_read_component_ = 0;
    bool dac_reading_ = false;                  // the last index written was the read index (3C7h)
    uint16_t cells_[MaxColumns * MaxRows] = {}; // character | attribute << 8
    int cursor_column_ = 0;                     // 0-based, on the whole screen
    int cursor_row_ = 0;
    bool cursor_visible_ = true;
    bool blink_ = true;
};

} // namespace pc
