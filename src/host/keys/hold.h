// A key goes up no sooner than MinimumHold after it went down, as a key's spring allows: a
// press and release that reach the host together, between two looks of the game's polling
// loop, are not lost. A press of a key already down is the host's own repeat and is
// dropped: the emulated keyboard repeats in virtual time. A key pressed again while its
// release still waits is released first.
#pragma once

#include <cstdint>
#include <vector>

#include "host/keys/sink.h"
#include "pc/clocks.h"

namespace keys {

class KeyHold : public KeySink {
  public:
    static constexpr uint64_t MinimumHold = pc::ms_to_clocks(50);

    explicit KeyHold(KeySink& next) : next_(next) {}

    void press(pc::KeyCode code, uint64_t clock) override;
    void release(pc::KeyCode code, uint64_t clock) override;
    // Every key goes up at once, the ones waiting for their hold too: the focus went.
    void release_all(uint64_t clock) override;
    // Lets up the keys whose hold is over.
    void release_due(uint64_t clock);

  private:
    struct Held {
        pc::KeyCode code;
        uint64_t since;
        bool released; // let go by the host; it goes up once its hold is over
    };
    KeySink& next_;
    std::vector<Held> held_;
};

} // namespace keys
