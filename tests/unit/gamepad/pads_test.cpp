// The gamepad's buttons as keys: the table, a key held by several buttons, sticks or pads at
// once, the stick's dead zone, and a pad that goes away while it holds keys.
#include <gtest/gtest.h>

#include <vector>

#include "host/gamepad/gamepad.h"
#include "pc/keys.h"

namespace {

using gamepad::Button;
using gamepad::KeyChange;
using gamepad::Pads;
using Changes = std::vector<KeyChange>;

constexpr pc::KeyCode KeypadUp = pc::key("Keypad8"), KeypadDown = pc::key("Keypad2"),
                      KeypadLeft = pc::key("Keypad4"), KeypadRight = pc::key("Keypad6"),
                      Space = pc::key("Space"), Esc = pc::key("Esc"), M = pc::key("M");

TEST(Pads, EachButtonGivesItsKey) {
    const std::pair<Button, pc::KeyCode> cases[] = {
        {Button::Up, KeypadUp},
        {Button::Down, KeypadDown},
        {Button::Left, KeypadLeft},
        {Button::Right, KeypadRight},
        {Button::A, Space},
        {Button::B, Esc},
        {Button::Start, pc::KeyPauseCode},
        {Button::Y, M},
    };
    for (auto [button, key] : cases) {
        Pads pads;
        EXPECT_EQ(pads.button(0, button, true), (Changes{{key, true}})) << int(button);
        EXPECT_EQ(pads.button(0, button, true), Changes{}) << int(button);
        EXPECT_EQ(pads.button(0, button, false), (Changes{{key, false}})) << int(button);
    }
}

TEST(Pads, AKeyStaysDownWhileAnythingHoldsIt) {
    Pads pads;
    EXPECT_EQ(pads.button(1, Button::Up, true), (Changes{{KeypadUp, true}}));
    EXPECT_EQ(pads.stick(1, 0, -1), Changes{});             // the stick holds Up too
    EXPECT_EQ(pads.button(2, Button::Up, true), Changes{}); // and a second pad
    EXPECT_EQ(pads.button(1, Button::Up, false), Changes{});
    EXPECT_EQ(pads.stick(1, 0, 0), Changes{});
    EXPECT_EQ(pads.button(2, Button::Up, false), (Changes{{KeypadUp, false}}));
}

TEST(Pads, TheStickHoldsArrowsPastItsDeadZone) {
    Pads pads;
    EXPECT_EQ(pads.stick(0, -0.49f, 0.49f), Changes{});
    EXPECT_EQ(pads.stick(0, -0.5f, 0.7f), (Changes{{KeypadDown, true}, {KeypadLeft, true}}));
    // Back into the dead zone but not past its inner edge: held.
    EXPECT_EQ(pads.stick(0, -0.31f, 0.35f), Changes{});
    EXPECT_EQ(pads.stick(0, -0.29f, 0.35f), (Changes{{KeypadLeft, false}}));
    // Straight across to the other side.
    EXPECT_EQ(pads.stick(0, 0, -1), (Changes{{KeypadUp, true}, {KeypadDown, false}}));
    EXPECT_EQ(pads.stick(0, 1, 0), (Changes{{KeypadUp, false}, {KeypadRight, true}}));
}

TEST(Pads, APadThatGoesLetsUpWhatOnlyItHeld) {
    Pads pads;
    pads.button(7, Button::A, true);
    pads.button(7, Button::Down, true);
    pads.stick(7, 1, 0);
    pads.button(8, Button::Down, true);
    EXPECT_EQ(pads.removed(7), (Changes{{KeypadRight, false}, {Space, false}}));
    EXPECT_EQ(pads.removed(7), Changes{});
    EXPECT_EQ(pads.removed(8), (Changes{{KeypadDown, false}}));
    // A pad of the same number that comes back starts with nothing held.
    EXPECT_EQ(pads.button(7, Button::B, true), (Changes{{Esc, true}}));
}

} // namespace
