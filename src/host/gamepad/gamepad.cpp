/*
 * Turns what the pads report into key changes by comparison: each event notes which buttons hold
 * their keys over all pads, updates one pad's record and returns the difference through
 * ButtonKeys. A key held by two pads therefore goes up only when the second lets go. While a pad
 * has a shoulder down, its presses go to the shared NameTyping, whose keys follow the difference
 * in the same list.
 */
#include "host/gamepad/gamepad.h"

#include <algorithm>
#include <optional>

namespace gamepad {

namespace {

constexpr uint16_t bit(Button button) {
    return uint16_t(1u << int(button));
}

constexpr uint16_t Shoulders = bit(Button::LeftShoulder) | bit(Button::RightShoulder);

bool typing(uint16_t buttons) {
    return (buttons & Shoulders) != 0;
}

// One axis of the stick: the arrow on each side, kept while past the release point.
uint16_t axis(float value, uint16_t held, Button negative, Button positive) {
    uint16_t result = 0;
    for (auto [side, button] : {std::pair{-1.0f, negative}, std::pair{1.0f, positive}}) {
        float travel = value * side;
        bool was = held & bit(button);
        // Between the two thresholds the earlier state decides: at 0.4 an arrow already held stays
        // held, while a stick coming from rest gives none.
        if (travel >= StickPress || (was && travel >= StickRelease)) result |= bit(button);
    }
    return result;
}

std::optional<Typing> typing_of(Button button) {
    switch (button) {
    case Button::Up: return Typing::Next;
    case Button::Down: return Typing::Previous;
    case Button::Right:
    case Button::A: return Typing::Keep;
    case Button::Left:
    case Button::B: return Typing::TakeBack;
    case Button::X: return Typing::End;
    default: return std::nullopt;
    }
}

} // namespace

// A pad gets its record at its first event. The reference lasts only until pads_ grows or shrinks.
Pads::Held& Pads::held(int pad) {
    for (Held& h : pads_)
        if (h.pad == pad) return h;
    pads_.push_back({pad, 0, 0, 0});
    return pads_.back();
}

// A typing pad holds no key.
uint16_t Pads::all() const {
    uint16_t keys = 0;
    for (const Held& h : pads_)
        if (!typing(h.buttons)) keys |= (h.buttons & ~h.consumed) | h.stick;
    return keys;
}

std::vector<KeyChange> Pads::changes(uint16_t before) const {
    uint16_t now = all();
    std::vector<KeyChange> result;
    for (const ButtonKey& entry : ButtonKeys) {
        uint16_t b = bit(entry.button);
        if ((before ^ now) & b) result.push_back({entry.key, (now & b) != 0});
    }
    return result;
}

std::vector<KeyChange> Pads::button(int pad, Button button, bool down) {
    uint16_t before = all();
    Held& h = held(pad);
    bool was_typing = typing(h.buttons);
    h.buttons = down ? h.buttons | bit(button) : h.buttons & ~bit(button);
    h.consumed &= h.buttons;
    // True for the first shoulder down and the last one up; a second shoulder changes nothing
    // here.
    if (typing(h.buttons) != was_typing) {
        h.consumed |= h.buttons & ~Shoulders;
        typing_.keep();
    }
    std::vector<KeyChange> result = changes(before);
    if (!down || !typing(h.buttons)) return result;
    // Marked as used up, so that a button still down when the shoulder is let go does not then
    // press its own key.
    h.consumed |= bit(button) & ~Shoulders;
    if (std::optional<Typing> typed = typing_of(button)) {
        std::vector<KeyChange> keys = typing_.act(*typed);
        result.insert(result.end(), keys.begin(), keys.end());
    }
    return result;
}

std::vector<KeyChange> Pads::stick(int pad, float x, float y) {
    uint16_t before = all();
    Held& h = held(pad);
    h.stick =
        axis(x, h.stick, Button::Left, Button::Right) | axis(y, h.stick, Button::Up, Button::Down);
    return changes(before);
}

std::vector<KeyChange> Pads::removed(int pad) {
    uint16_t before = all();
    std::erase_if(pads_, [pad](const Held& h) { return h.pad == pad; });
    return changes(before);
}

} // namespace gamepad
