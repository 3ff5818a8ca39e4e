/*
 * Finds the set-1 code of an SDL key in a table built at compile time from key names, and sorts
 * window key events into those for the PC and those for the window. The state of KeyRouter is
 * mostly about Alt: a press waits, and is then either sent ahead of the next ordinary key, sent as
 * a tap on its own release, or swallowed because the window took the combination. Keys for the PC
 * go to sink_ with the caller's clock. key() returns the action that the caller has to carry out,
 * or None.
 */
#include "host/sdl/scancodes.h"

#include <array>
#include <iterator>
#include <string_view>

#include "pc/keys.h"

namespace sdlhost {

namespace {

// The keys by their place: SDL's scancode and the name of the PC key at that place.
struct PlacedKey {
    SDL_Scancode scancode;
    std::string_view name;
};

// The places that do not lie in a run; set1_table fills letters, digits and function keys by
// counting. Names may repeat, as Backslash does for two places, but a scancode listed twice would
// keep only its last name.
constexpr PlacedKey PlacedKeys[] = {
    {SDL_SCANCODE_ESCAPE, "Esc"},
    {SDL_SCANCODE_MINUS, "Minus"},
    {SDL_SCANCODE_EQUALS, "Equals"},
    {SDL_SCANCODE_BACKSPACE, "Backspace"},
    {SDL_SCANCODE_TAB, "Tab"},
    {SDL_SCANCODE_LEFTBRACKET, "LeftBracket"},
    {SDL_SCANCODE_RIGHTBRACKET, "RightBracket"},
    {SDL_SCANCODE_RETURN, "Enter"},
    {SDL_SCANCODE_LCTRL, "Ctrl"},
    {SDL_SCANCODE_SEMICOLON, "Semicolon"},
    {SDL_SCANCODE_APOSTROPHE, "Quote"},
    {SDL_SCANCODE_GRAVE, "Backquote"},
    {SDL_SCANCODE_LSHIFT, "LShift"},
    {SDL_SCANCODE_BACKSLASH, "Backslash"},
    {SDL_SCANCODE_NONUSHASH, "Backslash"},
    {SDL_SCANCODE_COMMA, "Comma"},
    {SDL_SCANCODE_PERIOD, "Period"},
    {SDL_SCANCODE_SLASH, "Slash"},
    {SDL_SCANCODE_RSHIFT, "RShift"},
    {SDL_SCANCODE_KP_MULTIPLY, "KeypadStar"},
    {SDL_SCANCODE_LALT, "Alt"},
    {SDL_SCANCODE_SPACE, "Space"},
    {SDL_SCANCODE_CAPSLOCK, "CapsLock"},
    {SDL_SCANCODE_NUMLOCKCLEAR, "NumLock"},
    {SDL_SCANCODE_SCROLLLOCK, "ScrollLock"},
    {SDL_SCANCODE_KP_7, "Keypad7"},
    {SDL_SCANCODE_KP_8, "Keypad8"},
    {SDL_SCANCODE_KP_9, "Keypad9"},
    {SDL_SCANCODE_KP_MINUS, "KeypadMinus"},
    {SDL_SCANCODE_KP_4, "Keypad4"},
    {SDL_SCANCODE_KP_5, "Keypad5"},
    {SDL_SCANCODE_KP_6, "Keypad6"},
    {SDL_SCANCODE_KP_PLUS, "KeypadPlus"},
    {SDL_SCANCODE_KP_1, "Keypad1"},
    {SDL_SCANCODE_KP_2, "Keypad2"},
    {SDL_SCANCODE_KP_3, "Keypad3"},
    {SDL_SCANCODE_KP_0, "Keypad0"},
    {SDL_SCANCODE_KP_PERIOD, "KeypadPeriod"},
    {SDL_SCANCODE_NONUSBACKSLASH, "IntlBackslash"},
    {SDL_SCANCODE_KP_ENTER, "GreyEnter"},
    {SDL_SCANCODE_RCTRL, "RCtrl"},
    {SDL_SCANCODE_KP_DIVIDE, "GreySlash"},
    {SDL_SCANCODE_RALT, "RAlt"},
    {SDL_SCANCODE_HOME, "GreyHome"},
    {SDL_SCANCODE_UP, "GreyUp"},
    {SDL_SCANCODE_PAGEUP, "GreyPgUp"},
    {SDL_SCANCODE_LEFT, "GreyLeft"},
    {SDL_SCANCODE_RIGHT, "GreyRight"},
    {SDL_SCANCODE_END, "GreyEnd"},
    {SDL_SCANCODE_DOWN, "GreyDown"},
    {SDL_SCANCODE_PAGEDOWN, "GreyPgDn"},
    {SDL_SCANCODE_INSERT, "GreyIns"},
    {SDL_SCANCODE_DELETE, "GreyDel"},
    {SDL_SCANCODE_PAUSE, "Pause"},
};

// SDL numbers the letters A to Z, the digits 1 to 9 then 0 (as the keys sit) and the
// function keys F1 to F12, each run in a row.
constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view Digits = "1234567890";
constexpr std::string_view FunctionKeys[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                             "F7", "F8", "F9", "F10", "F11", "F12"};

// The set-1 code of every scancode; make 0 for a place where the PC keyboard has no key.
consteval std::array<pc::KeyCode, SDL_NUM_SCANCODES> set1_table() {
    // Entries that no loop below writes keep this empty code.
    std::array<pc::KeyCode, SDL_NUM_SCANCODES> table{};
    for (size_t i = 0; i < Letters.size(); i++)
        table[SDL_SCANCODE_A + i] = pc::key(Letters.substr(i, 1));
    for (size_t i = 0; i < Digits.size(); i++)
        table[SDL_SCANCODE_1 + i] = pc::key(Digits.substr(i, 1));
    for (size_t i = 0; i < std::size(FunctionKeys); i++)
        table[SDL_SCANCODE_F1 + i] = pc::key(FunctionKeys[i]);
    for (const PlacedKey& key : PlacedKeys) table[key.scancode] = pc::key(key.name);
    return table;
}

// Being constexpr, the table is finished before the program runs, so a lookup is a single index.
constexpr std::array<pc::KeyCode, SDL_NUM_SCANCODES> Set1Keys = set1_table();

// What a key pressed with Alt held does in the window; None for a key that goes to the PC.
HostKey with_alt(SDL_Scancode scancode) {
    // Does not look at Alt itself; key() has to check that it is held. Alt+P is missing here
    // because it sends something to the PC and asks nothing of the window.
    switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return HostKey::ToggleFullscreen;
    case SDL_SCANCODE_MINUS:
    case SDL_SCANCODE_KP_MINUS: return HostKey::VolumeDown;
    case SDL_SCANCODE_EQUALS:
    case SDL_SCANCODE_KP_PLUS: return HostKey::VolumeUp;
    default: return HostKey::None;
    }
}

// The result indexes alt_waiting_ and alt_sent_, so -1 has to be ruled out first.
int alt_side(SDL_Scancode scancode) {
    if (scancode == SDL_SCANCODE_LALT) return 0;
    if (scancode == SDL_SCANCODE_RALT) return 1;
    return -1;
}

} // namespace

pc::KeyCode set1_key(SDL_Scancode scancode) {
    // Guards the table against values outside it, which get the empty code.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return {};
    return Set1Keys[scancode];
}

// Goes past the Alt logic: a pad's key neither sends a waiting Alt nor counts as part of a window
// combination.
void KeyRouter::pad_key(pc::KeyCode code, bool down, uint64_t clock) {
    if (down)
        sink_.press(code, clock);
    else
        sink_.release(code, clock);
}

void KeyRouter::send_held_alts(uint64_t clock) {
    // Left goes before right when both wait, whichever was pressed first.
    for (int side = 0; side < 2; side++) {
        if (!alt_waiting_[side]) continue;
        sink_.press(set1_key(side == 0 ? SDL_SCANCODE_LALT : SDL_SCANCODE_RALT), clock);
        alt_waiting_[side] = false;
        alt_sent_[side] = true;
    }
}

// Follows a key from press to release. With Alt down, Equals down and up, Equals down and up, Alt
// up, the answer is VolumeUp at each press of Equals and the PC gets nothing: the first Equals
// moves Alt from waiting to swallowed, which still counts as held for the second.
HostKey KeyRouter::key(SDL_Scancode scancode, bool down, bool repeat, uint64_t clock) {
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) return HostKey::None;
    int alt = alt_side(scancode);
    if (!down) {
        // Must come before the Alt tests: a swallowed Alt is not waiting any more, and would
        // otherwise send the PC a release without a press.
        if (swallowed_[scancode]) {
            swallowed_[scancode] = false;
            return HostKey::None;
        }
        if (alt >= 0 && alt_waiting_[alt]) {
            // A lone Alt: it reaches the PC as a tap.
            sink_.press(set1_key(scancode), clock);
            alt_waiting_[alt] = false;
        } else if (alt >= 0) {
            alt_sent_[alt] = false;
        }
        sink_.release(set1_key(scancode), clock);
        return HostKey::None;
    }
    // Stands after the release branch and before any state changes, so a held key acts once, and
    // an Alt already sent is not set waiting again by its own repeats.
    if (repeat) return HostKey::None;
    // An Alt kept by the window for a combination before is still held for the next.
    bool alt_held = alt_waiting_[0] || alt_waiting_[1] || alt_sent_[0] || alt_sent_[1] ||
                    swallowed_[SDL_SCANCODE_LALT] || swallowed_[SDL_SCANCODE_RALT];
    HostKey action = with_alt(scancode);
    bool pause = scancode == SDL_SCANCODE_P;
    if (alt_held && (action != HostKey::None || pause)) {
        // The flag catches this key's release later; without it the PC would see P or Enter go up
        // without having gone down.
        swallowed_[scancode] = true;
        for (int side = 0; side < 2; side++) {
            // An Alt already sent with an earlier key stays the PC's, and its release will go
            // there.
            if (!alt_waiting_[side]) continue;
            alt_waiting_[side] = false;
            swallowed_[side == 0 ? SDL_SCANCODE_LALT : SDL_SCANCODE_RALT] = true;
        }
        if (pause) {
            // Pause sends its bytes on the press alone; its release is no byte.
            sink_.press(pc::KeyPauseCode, clock);
            sink_.release(pc::KeyPauseCode, clock);
        }
        // For Alt+P this is None, as the sink has already been given all there is to do.
        return action;
    }
    if (scancode == SDL_SCANCODE_PRINTSCREEN) {
        // An Alt held at this moment stays waiting, so it can still start a combination or end as
        // a tap.
        swallowed_[scancode] = true;
        return HostKey::Screenshot;
    }
    if (alt >= 0) {
        alt_waiting_[alt] = true;
        return HostKey::None;
    }
    // Alt has to reach the PC before the key it modifies: in Alt+F, Alt's press goes out here and
    // F's on the next line, both at the same clock.
    send_held_alts(clock);
    sink_.press(set1_key(scancode), clock);
    return HostKey::None;
}

void KeyRouter::focus_lost(uint64_t clock) {
    sink_.release_all(clock);
    for (int side = 0; side < 2; side++) alt_waiting_[side] = alt_sent_[side] = false;
    // A flag kept over the loss of focus would swallow the release of the key's next ordinary
    // press, leaving it down in the PC.
    for (bool& kept : swallowed_) kept = false;
}

} // namespace sdlhost
