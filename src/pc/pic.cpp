// The interrupt controller's command and mask ports.
#include "pc/pic.h"

namespace pc {

void Pic::write(uint16_t port, uint8_t value) {
    if (port == 0x21) {
        mask_ = value;
        return;
    }
    // A non-specific end of interrupt clears the highest-priority IRQ in service.
    if (value == 0x20) {
        for (int irq = 0; irq < 8; irq++) {
            if (in_service_ & (1u << irq)) {
                in_service_ &= uint8_t(~(1u << irq));
                break;
            }
        }
    }
}

uint8_t Pic::read(uint16_t port) const {
    return port == 0x21 ? mask_ : in_service_;
}

} // namespace pc
