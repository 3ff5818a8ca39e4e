// The 8259 interrupt controller: IRQ0 (timer) before IRQ1 (keyboard); an IRQ in service
// holds back itself and the lower ones until the end-of-interrupt command 20h on port 20h.
#pragma once

#include <cstdint>

namespace pc {

class Pic {
  public:
    bool can_raise(int irq) const {
        return (in_service_ & ((2u << irq) - 1)) == 0 && (mask_ & (1u << irq)) == 0;
    }
    void raise(int irq) { in_service_ |= uint8_t(1u << irq); }
    void write(uint16_t port, uint8_t value);
    uint8_t read(uint16_t port) const;

  private:
    uint8_t in_service_ = 0;
    uint8_t mask_ = 0;
};

} // namespace pc
