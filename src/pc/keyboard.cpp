// Key presses become set-1 bytes; the last key held repeats in virtual time.
#include "pc/keyboard.h"

#include <algorithm>
#include <cstdint>

#include "pc/machine.h"

namespace pc {

// Key state and byte stream are kept apart: press and release update held_ and append codes to
// bytes_, and take_byte drains that queue one byte at a time. A repeat is generated only inside
// take_byte, when the queue is empty and its time has come. Changes to the queue or the repeat
// must end in plan_due, or next_due would answer with a stale clock.
void Keyboard::queue(std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) bytes_.push_back(b);
}

void Keyboard::queue_make(KeyCode key) {
    if (key.prefix)
        queue({key.prefix, key.make});
    else
        queue({key.make});
}

void Keyboard::queue_break(KeyCode key) {
    uint8_t code = uint8_t(key.make | 0x80);
    if (key.prefix)
        queue({key.prefix, code});
    else
        queue({code});
}

void Keyboard::press(KeyCode key) {
    if (key == KeyPauseCode) {
        // Pause sends its make and break at once and nothing on release; it never repeats.
        queue({0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5});
        plan_due();
        return;
    }
    if (held(key)) return;
    held_.push_back(key);
    queue_make(key);
    repeating_ = key;
    repeat_active_ = true;
    next_repeat_ = machine_.clock() + RepeatDelay;
    plan_due();
}

void Keyboard::release(KeyCode key) {
    auto it = std::find(held_.begin(), held_.end(), key);
    if (it == held_.end()) return;
    held_.erase(it);
    queue_break(key);
    // Releasing another key leaves the repeat running, and releasing the repeating key doesn't
    // hand the repeat to one still held.
    if (repeat_active_ && repeating_ == key) repeat_active_ = false;
    plan_due();
}

void Keyboard::release_all() {
    while (!held_.empty()) release(held_.back());
}

bool Keyboard::held(KeyCode key) const {
    return std::find(held_.begin(), held_.end(), key) != held_.end();
}

uint8_t Keyboard::take_byte() {
    if (bytes_.empty() && repeat_active_ && next_repeat_ <= machine_.clock()) {
        queue_make(repeating_);
        next_repeat_ += RepeatInterval;
        // After a long gap the missed repeats are dropped, not sent in a burst.
        if (next_repeat_ <= machine_.clock()) next_repeat_ = machine_.clock() + RepeatInterval;
    }
    if (!bytes_.empty()) {
        latched_ = bytes_.front();
        bytes_.pop_front();
    }
    plan_due();
    // With nothing queued, the previous byte is returned again.
    return latched_;
}

void Keyboard::plan_due() {
    if (!bytes_.empty())
        due_ = 0;
    else
        due_ = repeat_active_ ? next_repeat_ : UINT64_MAX;
}

} // namespace pc
