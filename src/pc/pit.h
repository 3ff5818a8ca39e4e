// The 8253/8254 programmable interval timer: channel 0 paces IRQ0, channel 2 drives the
// speaker through the gate bits of port 61h.
#pragma once

#include <cstdint>

namespace pc {

class Machine;

struct SpeakerEvent {
    uint64_t clock; // when the change happened, in PIT clocks since power-on
    double hertz;   // what sounds from then on: 1,193,182 / divisor, or 0 for silence
};

class Pit {
  public:
    explicit Pit(Machine& machine);

    uint8_t read(uint16_t port);              // 40h-43h, 61h
    void write(uint16_t port, uint8_t value); // 40h-43h, 61h

    uint16_t speaker_divisor() const { return divisor_; }
    uint8_t port61() const { return port61_; }
    double speaker_hertz() const; // what the speaker sounds now, 0 when silent

  private:
    void speaker_changed();

    Machine& machine_;
    uint8_t port61_ = 0;
    // The BIOS leaves channel 2 in mode 3 with the divisor of its 896 Hz beep.
    uint8_t mode2_ = 0xB6;      // the last control word written for channel 2
    uint16_t divisor_ = 0x0533; // channel 2 reload value; 0 means 65,536
    bool counting_ = true;      // a count has been loaded since the last control word
    uint8_t pending_low_ = 0;
    bool low_written_ = false;
    double last_heard_ = 0;
};

} // namespace pc
