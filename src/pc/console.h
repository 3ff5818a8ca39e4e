// The runtime's text console (conio): a window on the text cells, the current attribute
// and a cursor; direct video writes with wrap and scroll inside the window.
#pragma once

#include <cstdarg>
#include <cstdint>

namespace pc {

class Machine;

class Console {
  public:
    explicit Console(Machine& machine) : machine_(machine) {}

    void reset(); // after a mode set: the whole screen, attribute 7, cursor home
    void clear();
    void set_attribute(uint8_t attribute) { attribute_ = attribute; }
    uint8_t attribute() const { return attribute_; }
    void set_foreground(uint8_t colour);
    void set_background(uint8_t colour);
    int print(const char* format, va_list arguments);
    int write(const char* text);
    void put(char c);
    void go_to(int column, int row); // 1-based, inside the window
    int column() const;              // 1-based, inside the window
    int row() const;
    void set_window(int left, int top, int right, int bottom);
    void text_mode(int mode);
    int read_key();
    int key_available();

  private:
    void scroll_up();
    void sync_cursor();

    Machine& machine_;
    uint8_t attribute_ = 7;
    int left_ = 0, top_ = 0, right_ = 79, bottom_ = 24; // 0-based, inclusive
    int x_ = 0, y_ = 0;                                 // 0-based, inside the window
    int pending_scan_ = -1; // second half of an extended key for the next read
};

} // namespace pc
