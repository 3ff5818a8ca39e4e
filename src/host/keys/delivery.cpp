/*
 * Queues key changes and hands them to the emulated keyboard once the clock reaches their
 * millisecond. The host's keys are stamped as they arrive; deliver() takes those that are due,
 * keeps track of what is down and tells the listener. Once replay() is called, the queue is filled
 * from the source instead, one key ahead.
 */
#include "host/keys/delivery.h"

#include <algorithm>

#include "pc/clocks.h"

namespace keys {

void KeyDelivery::replay(KeySource* source) {
    replay_ = source;
    waiting_.clear();
    read_replay();
}

// A replay has at most its next key waiting.
void KeyDelivery::read_replay() {
    if (std::optional<TimedKey> key = replay_->next()) waiting_.push_back(*key);
}

void KeyDelivery::queue(pc::KeyCode code, bool down, uint64_t clock) {
    if (replay_) return;
    waiting_.push_back({pc::clocks_to_ms_ceil(clock), code, down});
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
    // A key pressed but still waiting counts as down, so its release is queued behind its press.
    for (const TimedKey& key : waiting_) {
        std::erase(down, key.code);
        if (key.down) down.push_back(key.code);
    }
    for (pc::KeyCode code : down) queue(code, false, clock);
}

uint64_t KeyDelivery::due() const {
    return waiting_.empty() ? UINT64_MAX : pc::ms_to_clocks_floor(waiting_.front().milliseconds);
}

void KeyDelivery::deliver(uint64_t clock) {
    while (!waiting_.empty() && pc::ms_to_clocks_floor(waiting_.front().milliseconds) <= clock) {
        TimedKey key = waiting_.front();
        waiting_.pop_front();
        // Refilled at once, so the loop also sees a next key due at the same clock.
        if (replay_) read_replay();
        if (key.down) {
            keyboard_.press(key.code);
            // Erased first, so a repeated press leaves one entry.
            std::erase(held_, key.code);
            held_.push_back(key.code);
        } else {
            keyboard_.release(key.code);
            std::erase(held_, key.code);
        }
        if (listener_) listener_->key(key);
    }
}

} // namespace keys
