// The window's gamepads, through SDL's game controller interface: every controller SDL
// knows is opened as it comes and closed as it goes, and its D-pad, left stick, A, B, X, Y,
// Start and shoulder buttons reach the PC as keys (host/gamepad has the table and the
// typing of a name).
#pragma once

#include <SDL.h>

#include <vector>

#include "host/gamepad/gamepad.h"
#include "host/sdl/scancodes.h"

namespace sdlhost {

class Gamepads {
  public:
    // Starts SDL's game controller support; without it the game simply has no gamepad.
    void open();
    void close();
    ~Gamepads() { close(); }

    // Whether an event is a controller's.
    static bool is_controller_event(const SDL_Event& event);
    // A controller event at this clock of the machine: its keys go to the router.
    void event(const SDL_Event& event, KeyRouter& keys, uint64_t clock);

  private:
    struct Opened {
        SDL_JoystickID id;
        SDL_GameController* controller;
        float x, y; // the left stick
    };
    void add(int device_index);
    void remove(SDL_JoystickID id, KeyRouter& keys, uint64_t clock);

    bool open_ = false;
    std::vector<Opened> controllers_;
    gamepad::Pads pads_;
};

} // namespace sdlhost
