// PIT channel 2 and the speaker gate of port 61h. The speaker sounds a square wave of
// 1,193,182 / divisor Hz while port 61h has both bit 0 (timer 2 gate) and bit 1 (speaker
// data) set and channel 2 counts in mode 3.
#include "pc/pit.h"

#include "pc/costs.h"
#include "pc/machine.h"

namespace pc {

namespace {

constexpr uint8_t ChannelTwo = 0x80;
constexpr uint8_t AccessLowHigh = 0x30;

} // namespace

Pit::Pit(Machine& machine) : machine_(machine) {}

uint8_t Pit::read(uint16_t port) {
    if (port == 0x61) return port61_;
    if (port == 0x40) {
        // Channel 0 counts down from 65,536 once per tick; its low byte is all a poll needs.
        uint64_t count = cost::ClocksPerTick - machine_.clock() % cost::ClocksPerTick;
        return uint8_t(count);
    }
    return 0xFF;
}

void Pit::write(uint16_t port, uint8_t value) {
    switch (port) {
    case 0x43:
        if ((value & 0xC0) == ChannelTwo && (value & 0x30) != 0) {
            mode2_ = value;
            low_written_ = false;
            counting_ = false; // the output stays high until the new count is loaded
            speaker_changed();
        }
        break;
    case 0x42:
        if ((mode2_ & 0x30) == AccessLowHigh) {
            if (!low_written_) {
                pending_low_ = value;
                low_written_ = true;
                return;
            }
            low_written_ = false;
            divisor_ = uint16_t(pending_low_ | value << 8);
        } else if ((mode2_ & 0x30) == 0x10) {
            divisor_ = uint16_t((divisor_ & 0xFF00) | value);
        } else {
            divisor_ = uint16_t((divisor_ & 0x00FF) | value << 8);
        }
        counting_ = true;
        speaker_changed();
        break;
    case 0x61:
        port61_ = value;
        speaker_changed();
        break;
    default: break;
    }
}

double Pit::speaker_hertz() const {
    if ((port61_ & 3) != 3 || !counting_) return 0;
    if (((mode2_ >> 1) & 3) != 3) return 0; // only a square wave is heard as a tone
    uint32_t divisor = divisor_ == 0 ? 65536u : divisor_;
    return double(cost::ClocksPerSecond) / double(divisor);
}

void Pit::speaker_changed() {
    double heard = speaker_hertz();
    if (heard == last_heard_) return;
    last_heard_ = heard;
    machine_.speaker_event(heard);
}

} // namespace pc
