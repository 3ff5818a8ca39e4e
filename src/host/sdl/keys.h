// The keyboard of the window: keys by physical position (SDL scancodes), so the game
// plays the same on every layout, turned into the set-1 codes of a 102-key PC keyboard.
#pragma once

#include <SDL_scancode.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/keyboard.h"

namespace sdlhost {

// The set-1 code of a key; make 0 for a key the PC keyboard does not have.
pc::KeyCode set1_key(SDL_Scancode scancode);

// What the window does itself with a key instead of passing it to the PC.
enum class HostKey { None, ToggleFullscreen, Screenshot };

// Where the router's keys go: straight to the emulated keyboard, or through the host's
// delivery on whole virtual milliseconds (host/sdl/delivery.h).
class KeySink {
  public:
    virtual ~KeySink() = default;
    virtual void press(pc::KeyCode code, uint64_t clock) = 0;
    virtual void release(pc::KeyCode code, uint64_t clock) = 0;
    // Every key the sink holds down goes up.
    virtual void release_all(uint64_t clock) = 0;
};

class KeyboardSink : public KeySink {
  public:
    explicit KeyboardSink(pc::Keyboard& keyboard) : keyboard_(keyboard) {}
    void press(pc::KeyCode code, uint64_t) override { keyboard_.press(code); }
    void release(pc::KeyCode code, uint64_t) override { keyboard_.release(code); }
    void release_all(uint64_t) override { keyboard_.release_all(); }

  private:
    pc::Keyboard& keyboard_;
};

// Passes the window's key events to the emulated keyboard. The host's own repeats are
// dropped (the emulated keyboard repeats in virtual time). Alt+Enter and PrintScreen
// belong to the window: none of their keys reach the PC, so an Alt press is held back
// until it is clear that it does not start Alt+Enter. A key goes up no sooner than
// MinimumHold after it went down, as a key's spring allows: a press and release that
// reach the window together are not lost between two looks of a polling loop.
class KeyRouter {
  public:
    static constexpr uint64_t MinimumHold = 59659; // 50 ms in PIT clocks

    explicit KeyRouter(KeySink& sink) : sink_(sink) {}

    // A key event at this clock of the machine.
    HostKey key(SDL_Scancode scancode, bool down, bool repeat, uint64_t clock);
    // A key that a gamepad's button gives goes down or up at this clock.
    void pad_key(pc::KeyCode code, bool down, uint64_t clock);
    // Lets up the keys whose hold is over.
    void release_due(uint64_t clock);
    // The window lost the focus: every key held goes up.
    void focus_lost(uint64_t clock);

  private:
    struct Release {
        pc::KeyCode code;
        uint64_t due;
    };
    void send_held_alts(uint64_t clock);
    void press(pc::KeyCode code, uint64_t clock);
    void release(pc::KeyCode code, uint64_t clock);
    static size_t slot(pc::KeyCode code);

    KeySink& sink_;
    bool alt_waiting_[2] = {};               // left, right: down but not yet sent
    bool alt_sent_[2] = {};                  // left, right: down and sent
    bool swallowed_[SDL_NUM_SCANCODES] = {}; // down events the window kept for itself
    uint64_t pressed_at_[3 * 128] = {};      // by prefix (none, E0, E1) and make code
    std::vector<Release> releases_;          // waiting for their hold to end
};

} // namespace sdlhost
