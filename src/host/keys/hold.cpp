/*
 * Presses go straight to the next sink, while releases wait in held_ until release_due, called
 * from release and from the real-time loop, finds their hold over.
 */
#include "host/keys/hold.h"

#include <algorithm>

namespace keys {

void KeyHold::press(pc::KeyCode code, uint64_t clock) {
    if (code.make == 0) return;
    auto held =
        std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.code == code; });
    if (held != held_.end()) {
        if (!held->released) return;
        // The next sink gets the old release before the new press, and held_ keeps one entry per
        // code.
        next_.release(code, clock);
        held_.erase(held);
    }
    held_.push_back({code, clock, false});
    next_.press(code, clock);
}

void KeyHold::release(pc::KeyCode code, uint64_t clock) {
    for (Held& held : held_)
        if (held.code == code) held.released = true;
    release_due(clock);
}

void KeyHold::release_due(uint64_t clock) {
    // After an erase i stays, as the following entry has moved into its place.
    for (size_t i = 0; i < held_.size();) {
        if (held_[i].released && clock >= held_[i].since + MinimumHold) {
            next_.release(held_[i].code, clock);
            held_.erase(held_.begin() + long(i));
        } else {
            i++;
        }
    }
}

void KeyHold::release_all(uint64_t clock) {
    next_.release_all(clock);
    held_.clear();
}

} // namespace keys
