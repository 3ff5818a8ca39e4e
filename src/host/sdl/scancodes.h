// The keyboard of the window: keys by physical position (SDL scancodes), so the game
// plays the same on every layout, turned into the set-1 codes of a 102-key PC keyboard.
#pragma once

#include <SDL_scancode.h>

#include <cstdint>

#include "host/keys/sink.h"
#include "pc/keyboard.h"

namespace sdlhost {

// The set-1 code of a key; make 0 for a key the PC keyboard does not have.
pc::KeyCode set1_key(SDL_Scancode scancode);

// What the window does itself with a key instead of passing it to the PC.
enum class HostKey { None, ToggleFullscreen, Screenshot, VolumeDown, VolumeUp };

// Passes the window's key events on to the key path (host/keys). The host's own repeats
// are dropped (the emulated keyboard repeats in virtual time). These belong to the window,
// and none of their keys reach the PC as they are:
//
//   Alt+Enter (either Enter)            fullscreen and back
//   PrintScreen                         a screenshot
//   Alt+Minus, Alt+Equals (or the       the volume down and up
//   keypad's minus and plus)
//   Alt+P                               Pause, for a keyboard without that key: the PC gets
//                                       Pause's bytes, as from the key itself
//
// so an Alt press is held back until it is clear that it starts none of them.
class KeyRouter {
  public:
    explicit KeyRouter(keys::KeySink& sink) : sink_(sink) {}

    // A key event at this clock of the machine.
    HostKey key(SDL_Scancode scancode, bool down, bool repeat, uint64_t clock);
    // A key that a gamepad's button gives goes down or up at this clock.
    void pad_key(pc::KeyCode code, bool down, uint64_t clock);
    // The window lost the focus: every key held goes up.
    void focus_lost(uint64_t clock);

  private:
    void send_held_alts(uint64_t clock);

    keys::KeySink& sink_;
    bool alt_waiting_[2] = {};               // left, right: down but not yet sent
    bool alt_sent_[2] = {};                  // left, right: down and sent
    bool swallowed_[SDL_NUM_SCANCODES] = {}; // down events the window kept for itself
};

} // namespace sdlhost
