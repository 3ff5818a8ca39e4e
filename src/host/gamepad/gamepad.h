// A gamepad as the game sees it: a few buttons that stand for keys of the PC keyboard. The
// table and the bookkeeping of what is held are the same for every host; each host names
// its own controllers' buttons in these terms and passes the key changes on.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/keyboard.h"
#include "pc/keys.h"

namespace gamepad {

// The buttons that give a key. Up to Right are the D-pad, and the left stick gives the same.
enum class Button : uint8_t { Up, Down, Left, Right, A, B, Start, Y };
inline constexpr int ButtonCount = 8;

struct ButtonKey {
    Button button;
    pc::KeyCode key;
};

// The arrows are the keypad's (8, 2, 4, 6 without NumLock), A is Space, B Esc, Start Pause
// and Y the M that turns the music off and on.
inline constexpr ButtonKey ButtonKeys[ButtonCount] = {
    {Button::Up, pc::key("Keypad8")},   {Button::Down, pc::key("Keypad2")},
    {Button::Left, pc::key("Keypad4")}, {Button::Right, pc::key("Keypad6")},
    {Button::A, pc::key("Space")},      {Button::B, pc::key("Esc")},
    {Button::Start, pc::key("Pause")},  {Button::Y, pc::key("M")},
};

// The left stick, each axis from -1 (left, up) to 1 (right, down): an axis holds its arrow
// from StickPress of its travel on and lets go below StickRelease, so a stick resting near
// the edge of the dead zone does not flutter.
inline constexpr float StickPress = 0.5f;
inline constexpr float StickRelease = 0.3f;

struct KeyChange {
    pc::KeyCode key;
    bool down;
    bool operator==(const KeyChange&) const = default;
};

// What the attached pads hold, each known by a number of the host's choosing. A key is down
// while any button or stick of any pad holds it; each call returns the keys that went down
// or up because of it, in the table's order.
class Pads {
  public:
    std::vector<KeyChange> button(int pad, Button button, bool down);
    std::vector<KeyChange> stick(int pad, float x, float y);
    // The pad is gone: what it alone held goes up.
    std::vector<KeyChange> removed(int pad);

  private:
    struct Held {
        int pad;
        uint8_t buttons; // a bit per Button
        uint8_t stick;   // the arrows the stick holds, a bit per Button
    };
    Held& held(int pad);
    uint8_t all() const;
    std::vector<KeyChange> changes(uint8_t before) const;

    std::vector<Held> pads_;
};

} // namespace gamepad
