// The page's keys on their way to the emulated keyboard: set-1 codes by KeyboardEvent.code,
// the grey keys' E0 prefix, Pause, a quick tap held for its minimum, the focus lost.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/keys/hold.h"
#include "host/web/keys.h"
#include "pc/machine.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A release stamped with this, after a press at 0, is not held back, so its bytes can be checked
// at once.
constexpr uint64_t Hold = keys::KeyHold::MinimumHold;

// Removes what is due at the machine's present clock and leaves later bytes waiting. A second call
// therefore gives only newer bytes, which lets a test check press and release apart.
Bytes sent(pc::Machine& machine) {
    Bytes bytes;
    while (machine.keyboard.next_due() <= machine.clock())
        bytes.push_back(machine.keyboard.take_byte());
    return bytes;
}

// An unknown name is recorded as a failure, but the test goes on with an empty KeyCode, so the
// remaining names are still checked and the missing value is never read.
pc::KeyCode key(const char* code) {
    std::optional<pc::KeyCode> found = webhost::set1_key(code);
    EXPECT_TRUE(found) << code;
    return found.value_or(pc::KeyCode{});
}

TEST(WebKeyTable, MakeAndBreakBytesOfAKeyboard) {
    struct Case {
        const char* code;
        Bytes press, release;
    };
    // Releases repeat the press with bit 7 set in the last byte, 0x4B to 0xCB, and keep the E0 in
    // front. AltRight can stand here like any other key because presses go straight to the hold,
    // with no router to keep an Alt back for a chord.
    const Case cases[] = {
        {"KeyA", {0x1E}, {0x9E}},
        {"KeyZ", {0x2C}, {0xAC}},
        {"Digit1", {0x02}, {0x82}},
        {"Digit0", {0x0B}, {0x8B}},
        {"Escape", {0x01}, {0x81}},
        {"Space", {0x39}, {0xB9}},
        {"F10", {0x44}, {0xC4}},
        {"F11", {0x57}, {0xD7}},
        {"Numpad8", {0x48}, {0xC8}},
        {"ArrowUp", {0xE0, 0x48}, {0xE0, 0xC8}},
        {"ArrowDown", {0xE0, 0x50}, {0xE0, 0xD0}},
        {"ArrowLeft", {0xE0, 0x4B}, {0xE0, 0xCB}},
        {"ArrowRight", {0xE0, 0x4D}, {0xE0, 0xCD}},
        {"NumpadEnter", {0xE0, 0x1C}, {0xE0, 0x9C}},
        {"ControlRight", {0xE0, 0x1D}, {0xE0, 0x9D}},
        {"AltRight", {0xE0, 0x38}, {0xE0, 0xB8}},
        {"NumpadDivide", {0xE0, 0x35}, {0xE0, 0xB5}},
        {"Delete", {0xE0, 0x53}, {0xE0, 0xD3}},
        {"NumLock", {0x45}, {0xC5}},
        {"IntlBackslash", {0x56}, {0xD6}},
        {"Pause", {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}, {}},
    };
    // A new machine and hold for each row keep one key's state and bytes out of the next.
    for (const Case& c : cases) {
        pc::Machine machine;
        keys::KeyboardSink board(machine.keyboard);
        keys::KeyHold keys(board);
        keys.press(key(c.code), 0);
        EXPECT_EQ(sent(machine), c.press) << c.code;
        // The name is looked up again for the release, as separate events of a page would do; both
        // lookups must give the same key for the hold to match them.
        keys.release(key(c.code), Hold);
        EXPECT_EQ(sent(machine), c.release) << c.code;
    }
}

TEST(WebKeyTable, EveryKeyButPrintScreenHasItsOwnCodeAndOthersNone) {
    // Follows the keyboard row by row, then the arrows and the keypad, so a gap is easy to spot.
    const char* const codes[] = {
        "Escape",
        "F1",
        "F2",
        "F3",
        "F4",
        "F5",
        "F6",
        "F7",
        "F8",
        "F9",
        "F10",
        "F11",
        "F12",
        "ScrollLock",
        "Pause",
        "Backquote",
        "Digit1",
        "Digit2",
        "Digit3",
        "Digit4",
        "Digit5",
        "Digit6",
        "Digit7",
        "Digit8",
        "Digit9",
        "Digit0",
        "Minus",
        "Equal",
        "Backspace",
        "Tab",
        "KeyQ",
        "KeyW",
        "KeyE",
        "KeyR",
        "KeyT",
        "KeyY",
        "KeyU",
        "KeyI",
        "KeyO",
        "KeyP",
        "BracketLeft",
        "BracketRight",
        "Enter",
        "CapsLock",
        "KeyA",
        "KeyS",
        "KeyD",
        "KeyF",
        "KeyG",
        "KeyH",
        "KeyJ",
        "KeyK",
        "KeyL",
        "Semicolon",
        "Quote",
        "Backslash",
        "ShiftLeft",
        "IntlBackslash",
        "KeyZ",
        "KeyX",
        "KeyC",
        "KeyV",
        "KeyB",
        "KeyN",
        "KeyM",
        "Comma",
        "Period",
        "Slash",
        "ShiftRight",
        "ControlLeft",
        "AltLeft",
        "Space",
        "AltRight",
        "ControlRight",
        "Insert",
        "Home",
        "PageUp",
        "Delete",
        "End",
        "PageDown",
        "ArrowUp",
        "ArrowLeft",
        "ArrowDown",
        "ArrowRight",
        "NumLock",
        "NumpadDivide",
        "NumpadMultiply",
        "NumpadSubtract",
        "Numpad7",
        "Numpad8",
        "Numpad9",
        "NumpadAdd",
        "Numpad4",
        "Numpad5",
        "Numpad6",
        "Numpad1",
        "Numpad2",
        "Numpad3",
        "NumpadEnter",
        "Numpad0",
        "NumpadDecimal",
    };
    // Guards against a name dropped from the list by accident; a wrong count stops the test before
    // the loop.
    ASSERT_EQ(std::size(codes), 101u); // and PrintScreen
    // The prefix has to be part of the identity: Numpad8 and ArrowUp both have make code 48, as
    // Enter and NumpadEnter both have 1C, and only E0 separates them.
    std::set<std::pair<int, int>> seen;
    for (const char* code : codes) {
        pc::KeyCode k = key(code);
        // insert reports false when the pair is already there, so the message names the later of
        // two clashing keys. Two unknown names would clash as well, since key() gives both the
        // same empty code.
        EXPECT_TRUE(seen.insert({k.prefix, k.make}).second) << code << " shares its set-1 code";
    }
    // Besides keys that have no code here, these are near misses of the valid patterns: wrong
    // case, a digit after Key, a letter after Digit, numbers just outside F1 to F12, and words
    // that merely begin with F. A lookup that tests only the beginning of a name would accept some
    // of them.
    for (const char* other : {"PrintScreen", "MetaLeft", "ContextMenu", "AudioVolumeMute", "",
                              "keya", "Key1", "DigitA", "F13", "F0", "Fn", "Find"})
        EXPECT_FALSE(webhost::set1_key(other)) << other;
}

} // namespace
