/*
 * Keys from the window or a replay wait in one queue, stamped in whole milliseconds, until deliver
 * passes them to the keyboard and the recorder. The queue must be in time order, since only its
 * front is examined.
 */
#include "host/sdl/delivery.h"

#include <algorithm>

#include "host/script/script.h"
#include "host/sdl/record.h"
#include "pc/costs.h"

namespace sdlhost {

uint64_t millisecond_at_or_after(uint64_t clock) {
    // Rounds up, where clock_of_milliseconds rounds down, so a millisecond turned into clocks and
    // back is unchanged.
    return (clock * 1000 + pc::cost::ClocksPerSecond - 1) / pc::cost::ClocksPerSecond;
}

void KeyDelivery::replay(std::vector<Key> keys) {
    // Nothing resets this, so window keys stay shut out after the last replayed key.
    replaying_ = true;
    waiting_.assign(keys.begin(), keys.end());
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
    // Erasing before adding keeps a repeated press from listing its key twice.
    for (const Key& key : waiting_) {
        std::erase(down, key.code);
        if (key.down) down.push_back(key.code);
    }
    for (pc::KeyCode code : down) queue(code, false, clock);
}

uint64_t KeyDelivery::due() const {
    return waiting_.empty() ? UINT64_MAX
                            : script::clock_of_milliseconds(waiting_.front().milliseconds);
}

void KeyDelivery::deliver(uint64_t clock) {
    while (!waiting_.empty() &&
           script::clock_of_milliseconds(waiting_.front().milliseconds) <= clock) {
        Key key = waiting_.front();
        waiting_.pop_front();
        if (key.down) {
            keyboard_.press(key.code);
            std::erase(held_, key.code);
            held_.push_back(key.code);
        } else {
            keyboard_.release(key.code);
            std::erase(held_, key.code);
        }
        // The recorder gets the key's own millisecond, however late the delivery.
        if (recorder_) recorder_->key(key.milliseconds, key.code, key.down);
    }
}

} // namespace sdlhost
