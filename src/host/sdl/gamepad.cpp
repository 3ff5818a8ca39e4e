/*
 * Turns SDL controller events into key changes for the router. A device event adds or removes an
 * entry of controllers_; button and stick events are put in the terms of pads_, which answers with
 * the key changes that send passes on. open must have started SDL's support before controllers can
 * be opened, and close ends it after giving the controllers back.
 */
#include "host/sdl/gamepad.h"

#include <algorithm>
#include <optional>

namespace sdlhost {

namespace {

// Buttons outside this list, such as Back or the stick clicks, give nullopt, and event ignores
// them.
std::optional<gamepad::Button> button_of(uint8_t button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return gamepad::Button::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return gamepad::Button::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return gamepad::Button::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return gamepad::Button::Right;
    case SDL_CONTROLLER_BUTTON_A: return gamepad::Button::A;
    case SDL_CONTROLLER_BUTTON_B: return gamepad::Button::B;
    case SDL_CONTROLLER_BUTTON_START: return gamepad::Button::Start;
    case SDL_CONTROLLER_BUTTON_Y: return gamepad::Button::Y;
    case SDL_CONTROLLER_BUTTON_X: return gamepad::Button::X;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return gamepad::Button::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return gamepad::Button::RightShoulder;
    default: return std::nullopt;
    }
}

// An axis of SDL's, -32768 to 32767, as -1 to 1.
float travel(Sint16 value) {
    // -32768 / 32767 falls just below -1, so the low end is clamped; 32767 gives exactly 1.
    return std::max(-1.0f, float(value) / 32767.0f);
}

void send(const std::vector<gamepad::KeyChange>& changes, KeyRouter& keys, uint64_t clock) {
    for (const gamepad::KeyChange& change : changes) keys.pad_key(change.key, change.down, clock);
}

} // namespace

void Gamepads::open() {
    // The controllers present at start arrive as "added" events, like those plugged in later.
    open_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void Gamepads::close() {
    // A second call returns here, as when the destructor follows an explicit close.
    if (!open_) return;
    // Controllers are closed while the subsystem still runs.
    for (const Opened& opened : controllers_) SDL_GameControllerClose(opened.controller);
    controllers_.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    open_ = false;
}

bool Gamepads::is_controller_event(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: return true;
    default: return false;
    }
}

void Gamepads::add(int device_index) {
    // An added event names a device index, which can shift as devices come and go; later events
    // carry the instance id, so the entry keeps that.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    // A controller already open is skipped: SDL counts opens, and remove closes only once.
    for (const Opened& opened : controllers_)
        if (opened.id == id) return;
    if (SDL_GameController* controller = SDL_GameControllerOpen(device_index)) {
        controllers_.push_back({id, controller, 0, 0});
    }
}

void Gamepads::remove(SDL_JoystickID id, KeyRouter& keys, uint64_t clock) {
    for (size_t i = 0; i < controllers_.size(); i++) {
        if (controllers_[i].id != id) continue;
        SDL_GameControllerClose(controllers_[i].controller);
        controllers_.erase(controllers_.begin() + long(i));
        break;
    }
    // Sent even if no open entry had this id.
    send(pads_.removed(id), keys, clock);
}

void Gamepads::event(const SDL_Event& event, KeyRouter& keys, uint64_t clock) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: add(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: remove(event.cdevice.which, keys, clock); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto button = button_of(event.cbutton.button)) {
            send(pads_.button(event.cbutton.which, *button, event.type == SDL_CONTROLLERBUTTONDOWN),
                 keys, clock);
        }
        break;
    case SDL_CONTROLLERAXISMOTION: {
        if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX &&
            event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
            break;
        // An axis event brings one coordinate while pads_ takes both, so the other comes from the
        // entry: after an x of -32768, a y of 32767 sends -1 and 1.
        for (Opened& opened : controllers_) {
            if (opened.id != event.caxis.which) continue;
            float& moved = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? opened.x : opened.y;
            moved = travel(event.caxis.value);
            send(pads_.stick(opened.id, opened.x, opened.y), keys, clock);
        }
        break;
    }
    default: break;
    }
}

} // namespace sdlhost
