/*
 * A stateless switch from the browser's button number to the game's button; web_pad_button posts
 * no event when the result is empty.
 */
#include "host/web/pads.h"

namespace webhost {

std::optional<gamepad::Button> standard_button(int number) {
    switch (number) {
    case 0: return gamepad::Button::A;
    case 1: return gamepad::Button::B;
    case 2: return gamepad::Button::X;
    case 3: return gamepad::Button::Y;
    case 4: return gamepad::Button::LeftShoulder;
    case 5: return gamepad::Button::RightShoulder;
    case 9: return gamepad::Button::Start;
    case 12: return gamepad::Button::Up;
    case 13: return gamepad::Button::Down;
    case 14: return gamepad::Button::Left;
    case 15: return gamepad::Button::Right;
    // 6 to 8, 10, 11, negatives and numbers above 15 end here.
    default: return std::nullopt;
    }
}

} // namespace webhost
