// Where a host's keys go on their way to the emulated keyboard: each stage of the key path
// takes presses and releases stamped with the machine's clock and passes them on.
#pragma once

#include <cstdint>

#include "pc/keyboard.h"

namespace keys {

class KeySink {
  public:
    virtual ~KeySink() = default;
    virtual void press(pc::KeyCode code, uint64_t clock) = 0;
    virtual void release(pc::KeyCode code, uint64_t clock) = 0;
    // Every key the sink holds down goes up.
    virtual void release_all(uint64_t clock) = 0;
};

// The end of the path: the emulated keyboard itself.
class KeyboardSink : public KeySink {
  public:
    explicit KeyboardSink(pc::Keyboard& keyboard) : keyboard_(keyboard) {}
    void press(pc::KeyCode code, uint64_t) override { keyboard_.press(code); }
    void release(pc::KeyCode code, uint64_t) override { keyboard_.release(code); }
    void release_all(uint64_t) override { keyboard_.release_all(); }

  private:
    pc::Keyboard& keyboard_;
};

} // namespace keys
