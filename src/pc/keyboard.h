// The keyboard and its controller: keys go down and up, the keyboard sends set-1 bytes
// (make, break, E0 prefixes, the Pause sequence) and repeats the last key held down in
// virtual time; the controller hands them to port 60h one at a time, each with an IRQ1.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <vector>

#include "pc/clocks.h"

namespace pc {

class Machine;

// A key by its set-1 make code. Grey keys carry the E0 prefix; Pause is E1 45.
struct KeyCode {
    uint8_t prefix = 0; // 0, E0h or E1h
    uint8_t make = 0;
    bool operator==(const KeyCode&) const = default;
};

inline constexpr KeyCode KeyPauseCode{0xE1, 0x45};

class Keyboard {
  public:
    // Typematic timing: the delay before the first repeat and the interval after it.
    static constexpr uint64_t RepeatDelay = ms_to_clocks(500);
    static constexpr uint64_t RepeatInterval = hertz_to_clocks(30);

    explicit Keyboard(Machine& machine) : machine_(machine) {}

    // The host's side: a key goes down or up now, in virtual time. A press of a key that
    // is already down is the host's own repeat and is ignored.
    void press(KeyCode key);
    void release(KeyCode key);
    void release_all();
    bool held(KeyCode key) const;

    // The controller's side.
    // The clock at which the next byte is ready, or UINT64_MAX; asked at every yield.
    uint64_t next_due() const { return due_; }
    uint8_t take_byte(); // the next byte, latched into port 60h
    uint8_t port60() const { return latched_; }

  private:
    void queue(std::initializer_list<uint8_t> bytes);
    void queue_make(KeyCode key);
    void queue_break(KeyCode key);
    void plan_due();

    Machine& machine_;
    std::deque<uint8_t> bytes_;
    std::vector<KeyCode> held_;
    KeyCode repeating_{};
    bool repeat_active_ = false;
    uint64_t next_repeat_ = 0;
    uint8_t latched_ = 0;
    uint64_t due_ = UINT64_MAX; // what next_due() answers, kept as the queue changes
};

} // namespace pc
