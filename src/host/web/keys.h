// The page's keyboard: keys by physical position (KeyboardEvent.code), so the game plays
// the same on every layout, turned into the set-1 codes of a 102-key PC keyboard.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "pc/keyboard.h"

namespace webhost {

// The set-1 code of a key by its KeyboardEvent.code, through the keyboard's table of
// names; none for a key the PC keyboard does not have, and for PrintScreen, which the
// page leaves to the browser as the window keeps it for itself.
std::optional<pc::KeyCode> set1_key(std::string_view code);

// Passes the page's key events to the emulated keyboard. A key goes up no sooner than
// MinimumHold after it went down, as a key's spring allows: a press and release that
// reach the page between two looks of a polling loop are not lost.
class KeyRouter {
  public:
    static constexpr uint64_t MinimumHold = 59659; // 50 ms in PIT clocks

    explicit KeyRouter(pc::Keyboard& keyboard) : keyboard_(keyboard) {}

    void press(pc::KeyCode code, uint64_t clock);
    void release(pc::KeyCode code, uint64_t clock);
    // Lets up the keys whose hold is over.
    void release_due(uint64_t clock);
    // The page lost the focus: every key held goes up.
    void release_all();

  private:
    struct Held {
        pc::KeyCode code;
        uint64_t since;
        bool released; // the page let it go; it goes up once its hold is over
    };
    pc::Keyboard& keyboard_;
    std::vector<Held> held_;
};

} // namespace webhost
