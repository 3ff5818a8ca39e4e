// The gamepad's buttons as keys: the table, a key held by several buttons, sticks or pads at
// once, the stick's dead zone, a pad that goes away while it holds keys, and a name typed
// with a shoulder held.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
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
        {Button::X, pc::key("Enter")},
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

// The line the game's name entry makes of the keys it is sent, through the BIOS's US layout:
// letters (capitals with a Shift down), digits, the blank, Backspace and Enter.
struct NameLine {
    std::string text;
    bool shift = false, ended = false;

    void take(const Changes& changes) {
        for (const KeyChange& change : changes) {
            std::string_view name = pc::key_name(change.key);
            if (name == "LShift") shift = change.down;
            if (!change.down || ended) continue;
            if (name == "Backspace" && !text.empty()) text.pop_back();
            if (name == "Enter") ended = true;
            if (name == "Space") text += ' ';
            if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') text += name[0];
            if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
                text += shift ? name[0] : char(name[0] - 'A' + 'a');
        }
    }
};

// Presses and lets go each button of a line of letters: U D L R for the D-pad, A B X, and
// the left shoulder held from [ to ].
NameLine press(Pads& pads, std::string_view buttons) {
    NameLine line;
    for (char c : buttons) {
        if (c == '[' || c == ']') {
            line.take(pads.button(0, Button::LeftShoulder, c == '['));
            continue;
        }
        Button button = c == 'U'   ? Button::Up
                        : c == 'D' ? Button::Down
                        : c == 'L' ? Button::Left
                        : c == 'R' ? Button::Right
                        : c == 'A' ? Button::A
                        : c == 'B' ? Button::B
                                   : Button::X;
        line.take(pads.button(0, button, true));
        line.take(pads.button(0, button, false));
    }
    return line;
}

TEST(PadTyping, AShoulderHeldSpellsANameAtTheCursor) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"[U", "A"},      // the first step at a place shows A
        {"[D", "A"},      // whichever way
        {"[UUU", "C"},    // each step takes the letter back and types the next
        {"[UD", " "},     // before A comes the blank
        {"[UDD", "9"},    // then the digits, bare
        {"[URUU", "AB"},  // Right keeps the letter and goes on
        {"[UUAU", "BA"},  // so does A
        {"[UU][U", "BA"}, // and letting the shoulder go
        {"[URUL", "A"},   // Left takes the letter at the place back
        {"[UURB", ""},    // B the last one kept
        {"[URBU", "A"},   // and a new place starts at A again
        {"[UUUX", "C"},   // X ends the name with the letter shown
        {"UAX", " "},     // without a shoulder the D-pad types nothing, A a blank
    };
    for (auto [buttons, name] : cases) {
        Pads pads;
        NameLine line = press(pads, buttons);
        EXPECT_EQ(line.text, name) << buttons;
        EXPECT_EQ(line.ended, buttons.back() == 'X') << buttons;
    }
    // Round the whole ring and back to A.
    Pads pads;
    std::string ring = "[U" + std::string(gamepad::TypedLetterCount, 'U');
    EXPECT_EQ(press(pads, ring).text, "A");
}

TEST(PadTyping, ACapitalIsTypedWithShiftAroundIt) {
    Pads pads;
    pads.button(0, Button::RightShoulder, true);
    constexpr pc::KeyCode Shift = pc::key("LShift"), A = pc::key("A");
    EXPECT_EQ(pads.button(0, Button::Up, true),
              (Changes{{Shift, true}, {A, true}, {A, false}, {Shift, false}}));
    EXPECT_EQ(pads.button(0, Button::Up, false), Changes{});
}

TEST(PadTyping, ThePadHoldsNoKeyWhileItTypes) {
    Pads pads;
    pads.button(0, Button::Right, true);
    pads.stick(0, 0, 1);
    pads.button(1, Button::A, true);
    // The shoulder lets up what this pad held, not what the other one holds.
    EXPECT_EQ(pads.button(0, Button::LeftShoulder, true),
              (Changes{{KeypadDown, false}, {KeypadRight, false}}));
    EXPECT_EQ(pads.stick(0, 1, 0), Changes{});
    EXPECT_EQ(pads.button(0, Button::Start, true), Changes{});
    EXPECT_EQ(pads.button(0, Button::Y, true), Changes{});
    EXPECT_EQ(pads.button(0, Button::Down, true).size(), 4u); // a letter
    // Let go of the shoulder: the stick steers again, the buttons still held give nothing
    // till they are pressed anew.
    EXPECT_EQ(pads.button(0, Button::LeftShoulder, false), (Changes{{KeypadRight, true}}));
    EXPECT_EQ(pads.button(0, Button::Y, false), Changes{});
    EXPECT_EQ(pads.button(0, Button::Y, true), (Changes{{M, true}}));
    EXPECT_EQ(pads.button(0, Button::Down, false), Changes{});
    EXPECT_EQ(pads.button(0, Button::Right, false), Changes{});
    EXPECT_EQ(pads.button(0, Button::Right, true), Changes{}); // the stick holds it already
    EXPECT_EQ(pads.removed(1), (Changes{{Space, false}}));
}

} // namespace
