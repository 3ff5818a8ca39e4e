/*
 * Each event takes the combined mask of all pads, changes one pad's record, and reports the keys
 * whose combined state differs.
 */
#include "host/gamepad/gamepad.h"

#include <algorithm>

namespace gamepad {

namespace {

constexpr uint8_t bit(Button button) {
    return uint8_t(1u << int(button));
}

// One axis of the stick: the arrow on each side, kept while past the release point.
uint8_t axis(float value, uint8_t held, Button negative, Button positive) {
    uint8_t result = 0;
    for (auto [side, button] : {std::pair{-1.0f, negative}, std::pair{1.0f, positive}}) {
        float travel = value * side;
        bool was = held & bit(button);
        // Right at 0.4 stays held if it was held, but is not newly pressed.
        if (travel >= StickPress || (was && travel >= StickRelease)) result |= bit(button);
    }
    return result;
}

} // namespace

// The reference lasts only until pads_ next grows or shrinks. An unknown pad gets an empty record.
Pads::Held& Pads::held(int pad) {
    for (Held& h : pads_)
        if (h.pad == pad) return h;
    pads_.push_back({pad, 0, 0});
    return pads_.back();
}

uint8_t Pads::all() const {
    uint8_t keys = 0;
    for (const Held& h : pads_) keys |= h.buttons | h.stick;
    return keys;
}

std::vector<KeyChange> Pads::changes(uint8_t before) const {
    uint8_t now = all();
    std::vector<KeyChange> result;
    for (const ButtonKey& entry : ButtonKeys) {
        uint8_t b = bit(entry.button);
        // If two pads hold A and one lets go, the bit stays set and no change is reported.
        if ((before ^ now) & b) result.push_back({entry.key, (now & b) != 0});
    }
    return result;
}

std::vector<KeyChange> Pads::button(int pad, Button button, bool down) {
    // The mask must be taken before the record changes, or no difference would show.
    uint8_t before = all();
    Held& h = held(pad);
    h.buttons = down ? h.buttons | bit(button) : h.buttons & ~bit(button);
    return changes(before);
}

std::vector<KeyChange> Pads::stick(int pad, float x, float y) {
    uint8_t before = all();
    Held& h = held(pad);
    // Both axes read the old h.stick, as the assignment comes last.
    h.stick =
        axis(x, h.stick, Button::Left, Button::Right) | axis(y, h.stick, Button::Up, Button::Down);
    return changes(before);
}

std::vector<KeyChange> Pads::removed(int pad) {
    uint8_t before = all();
    // An unknown pad erases nothing and yields an empty list.
    std::erase_if(pads_, [pad](const Held& h) { return h.pad == pad; });
    return changes(before);
}

} // namespace gamepad
