// Typing a name with a gamepad: the game reads a name for the top ten from the keyboard,
// letter by letter, with Backspace and Enter. A pad has no letters, so while a shoulder
// button is held the D-pad spells them at the place the game's cursor stands:
//
//   Up, Down      the next or the previous letter of A to Z, 0 to 9 and the blank; the
//                 first press at a new place shows A
//   Right, A      keeps the letter shown and goes to the next place
//   Left, B       takes the last letter back (Backspace)
//   X             ends the name (Enter), as X does without the shoulder too
//
// The game draws what it is sent, so a letter shown is a letter typed: a step takes it back
// with Backspace and types the next one. The game itself is not asked where its cursor is;
// a place is new when the last step kept, took back or ended, or the shoulder was let go.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/keyboard.h"

namespace gamepad {

struct KeyChange {
    pc::KeyCode key;
    bool down;
    bool operator==(const KeyChange&) const = default;
};

// What a pad's button does while a shoulder is held.
enum class Typing : uint8_t { Next, Previous, Keep, TakeBack, End };

// The letters a place steps through, in order.
inline constexpr char TypedLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
inline constexpr int TypedLetterCount = sizeof TypedLetters - 1;

class NameTyping {
  public:
    // The keys that do it, each pressed and let go in this order (capitals with LShift).
    std::vector<KeyChange> act(Typing typing);
    // The place the letters are stepped at is left as it is; the next step starts a new one.
    void keep() { shown_ = -1; }

  private:
    int shown_ = -1; // the letter shown at the place, as an index of TypedLetters
};

} // namespace gamepad
