#include "host/keys/delivery.h"

#include <algorithm>

#include "pc/costs.h"

namespace keys {

namespace {

// The first whole millisecond at or after a clock.
uint64_t millisecond_at_or_after(uint64_t clock) {
    return uint64_t(((unsigned __int128)clock * 1000 + pc::cost::ClocksPerSecond - 1) /
                    pc::cost::ClocksPerSecond);
}

// The clock of a millisecond, rounded down, as the runner hands over a script's keys;
// UINT64_MAX past the clock's end.
uint64_t clock_of_millisecond(uint64_t milliseconds) {
    unsigned __int128 clock = (unsigned __int128)milliseconds * pc::cost::ClocksPerSecond / 1000;
    return clock > UINT64_MAX ? UINT64_MAX : uint64_t(clock);
}

} // namespace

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
    for (const TimedKey& key : waiting_) {
        std::erase(down, key.code);
        if (key.down) down.push_back(key.code);
    }
    for (pc::KeyCode code : down) queue(code, false, clock);
}

uint64_t KeyDelivery::due() const {
    return waiting_.empty() ? UINT64_MAX : clock_of_millisecond(waiting_.front().milliseconds);
}

void KeyDelivery::deliver(uint64_t clock) {
    while (!waiting_.empty() && clock_of_millisecond(waiting_.front().milliseconds) <= clock) {
        TimedKey key = waiting_.front();
        waiting_.pop_front();
        if (replay_) read_replay();
        if (key.down) {
            keyboard_.press(key.code);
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
