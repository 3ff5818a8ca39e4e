/*
 * Holds keys until the machine's clock reaches their millisecond, then passes them to the keyboard
 * and the recorder and updates held_. The window's keys and a script's are two sources behind
 * next_key, so due and deliver work alike for both. due tells when deliver next has work.
 */
#include "host/sdl/delivery.h"

#include <algorithm>

#include "host/script/script.h"
#include "host/sdl/record.h"
#include "pc/costs.h"

namespace sdlhost {

// Rounds up: at 4000 clocks a second, clock 8 gives millisecond 2 and clock 9 gives 3.
uint64_t millisecond_at_or_after(uint64_t clock) {
    return (clock * 1000 + pc::cost::ClocksPerSecond - 1) / pc::cost::ClocksPerSecond;
}

void KeyDelivery::replay(script::Script script) {
    replaying_ = true;
    replay_.emplace(std::move(script));
    replay_->start_part(0);
    read_replay();
}

// Reads the replay on to its next key, past its captures.
void KeyDelivery::read_replay() {
    // Emptied first, since the loop runs only while no key is set; at the script's end it stays
    // empty and due answers UINT64_MAX.
    replay_key_.reset();
    while (!replay_key_ && replay_->next_milliseconds()) {
        script::Action action = replay_->take();
        if (action.kind == script::Action::Press || action.kind == script::Action::Release)
            replay_key_ =
                Key{action.milliseconds, action.key, action.kind == script::Action::Press};
    }
}

void KeyDelivery::queue(pc::KeyCode code, bool down, uint64_t clock) {
    if (replaying_) return;
    waiting_.push_back({millisecond_at_or_after(clock), code, down});
}

void KeyDelivery::press(pc::KeyCode code, uint64_t clock) {
    queue(code, true, clock);
}

void KeyDelivery::release(pc::KeyCode code, uint64_t clock) {
    queue(code, false, clock);
}

void KeyDelivery::release_all(uint64_t clock) {
    // What will be down once the keys still waiting are handed over.
    std::vector<pc::KeyCode> down = held_;
    for (const Key& key : waiting_) {
        // Erasing first keeps one entry per key, so a repeated press gets a single release.
        std::erase(down, key.code);
        if (key.down) down.push_back(key.code);
    }
    // The releases join the queue behind presses still waiting, so those keys go down before they
    // come up.
    for (pc::KeyCode code : down) queue(code, false, clock);
}

const KeyDelivery::Key* KeyDelivery::next_key() const {
    if (replaying_) return replay_key_ ? &*replay_key_ : nullptr;
    return waiting_.empty() ? nullptr : &waiting_.front();
}

uint64_t KeyDelivery::due() const {
    const Key* next = next_key();
    return next ? script::clock_of_milliseconds(next->milliseconds) : UINT64_MAX;
}

void KeyDelivery::deliver(uint64_t clock) {
    for (const Key* next = next_key();
         next && script::clock_of_milliseconds(next->milliseconds) <= clock; next = next_key()) {
        // Copied because the next step destroys what next points to.
        Key key = *next;
        if (replaying_)
            read_replay();
        else
            waiting_.pop_front();
        if (key.down) {
            keyboard_.press(key.code);
            std::erase(held_, key.code);
            held_.push_back(key.code);
        } else {
            keyboard_.release(key.code);
            std::erase(held_, key.code);
        }
        if (recorder_) recorder_->key(key.milliseconds, key.code, key.down);
    }
}

} // namespace sdlhost
