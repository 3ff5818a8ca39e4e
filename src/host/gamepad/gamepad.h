// A gamepad as the game sees it: a few buttons that stand for keys of the PC keyboard. The
// table and the bookkeeping of what is held are the same for every host; each host names
// its own controllers' buttons in these terms and passes the key changes on.
#pragma once

#include <cstdint>
#include <vector>

#include "host/gamepad/typing.h"
#include "pc/keyboard.h"
#include "pc/keys.h"

namespace gamepad {

// The buttons the game uses. Up to Right are the D-pad, and the left stick gives the same;
// the shoulders give no key of their own but make the pad type (host/gamepad/typing.h).
enum class Button : uint8_t {
    Up,
    Down,
    Left,
    Right,
    A,
    B,
    Start,
    Y,
    X,
    LeftShoulder,
    RightShoulder
};

struct ButtonKey {
    Button button;
    pc::KeyCode key;
};

// The arrows are the keypad's (8, 2, 4, 6 without NumLock), A is Space, B Esc, Start Pause,
// Y the M that turns the music off and on and X the Enter that ends a name.
inline constexpr ButtonKey ButtonKeys[] = {
    {Button::Up, pc::key("Keypad8")},   {Button::Down, pc::key("Keypad2")},
    {Button::Left, pc::key("Keypad4")}, {Button::Right, pc::key("Keypad6")},
    {Button::A, pc::key("Space")},      {Button::B, pc::key("Esc")},
    {Button::Start, pc::key("Pause")},  {Button::Y, pc::key("M")},
    {Button::X, pc::key("Enter")},
};

// The left stick, each axis from -1 (left, up) to 1 (right, down): an axis holds its arrow
// from StickPress of its travel on and lets go below StickRelease, so a stick resting near
// the edge of the dead zone does not flutter.
inline constexpr float StickPress = 0.5f;
inline constexpr float StickRelease = 0.3f;

// What the attached pads hold, each known by a number of the host's choosing. A key is down
// while any button or stick of any pad holds it; each call returns the keys that go down or
// up because of it, to be sent to the key path in that order at the same clock.
//
// While either shoulder of a pad is held, that pad types (host/gamepad/typing.h): the keys
// its buttons and stick held go up, its D-pad, A, B and X type, and Start and Y give
// nothing. A button held when the shoulder goes down or up gives its key again only once
// it is pressed anew.
class Pads {
  public:
    std::vector<KeyChange> button(int pad, Button button, bool down);
    std::vector<KeyChange> stick(int pad, float x, float y);
    // The pad is gone: what it alone held goes up.
    std::vector<KeyChange> removed(int pad);

  private:
    struct Held {
        int pad;
        uint16_t buttons;  // a bit per Button
        uint16_t stick;    // the arrows the stick holds, a bit per Button
        uint16_t consumed; // buttons still held that gave no key when they went down
    };
    Held& held(int pad);
    uint16_t all() const;
    std::vector<KeyChange> changes(uint16_t before) const;

    std::vector<Held> pads_;
    NameTyping typing_; // one name is typed, whichever pad types it
};

} // namespace gamepad
