// The BIOS: its data area at segment 0040h, the timer routine on interrupt 08h, the
// keyboard routine on interrupt 09h with its type-ahead buffer, and keyboard service 16h.
#pragma once

#include <cstdint>

namespace pc {

class Machine;

class Bios {
  public:
    explicit Bios(Machine& machine);

    uint8_t peekb(uint16_t offset) const { return data_[offset & 0xFF]; }
    uint16_t peekw(uint16_t offset) const;
    uint32_t peekl(uint16_t offset) const;
    void pokeb(uint16_t offset, uint8_t value) { data_[offset & 0xFF] = value; }
    void pokew(uint16_t offset, uint16_t value);
    void pokel(uint16_t offset, uint32_t value);

    // Interrupt 16h: a key waiting in the type-ahead buffer, as (scan << 8) | ASCII.
    bool key_waiting() const;
    uint16_t take_key();        // only when one is waiting
    bool put_key(uint16_t key); // false when the buffer is full

    // The default handlers the vector table starts with.
    static void timer_interrupt();    // 08h: counts the tick, calls 1Ch, ends the interrupt
    static void user_tick();          // 1Ch: does nothing
    static void keyboard_interrupt(); // 09h: scan code to character

  private:
    void keyboard_byte(uint8_t byte);

    Machine& machine_;
    uint8_t data_[256] = {};
    bool e0_ = false; // the previous byte was the E0 prefix
    int e1_left_ = 0; // bytes of a Pause sequence still to come
};

} // namespace pc
