#include "host/realtime/loop.h"

#include <algorithm>

#include "pc/clocks.h"

namespace realtime {

namespace {

using namespace std::chrono_literals;

// Sleeps longer than this (the pace just changed) are cut into pieces, with the host's
// events taken between them, to keep the host answering.
constexpr auto SleepPiece = 50ms;

} // namespace

Loop::Loop(Platform& platform, audio::SoundDevice* sound, const Timing& timing)
    : platform_(platform), sound_(sound, timing.queue_milliseconds),
      look_clocks_(pc::ClocksPerSecond / uint64_t(timing.looks_per_second)),
      shortest_sleep_(timing.shortest_sleep) {}

void Loop::yield(pc::Machine& machine) {
    deliver(machine.clock());
    if (machine.clock() < next_look_) return;
    look(machine);
    deliver(machine.clock());
}

uint64_t Loop::deadline() const {
    return delivery_ ? std::min(next_look_, delivery_->due()) : next_look_;
}

// Keys are handed over at the first yield at or after their millisecond, as the headless
// runner hands over a script's.
void Loop::deliver(uint64_t clock) {
    if (delivery_ && delivery_->due() <= clock) delivery_->deliver(clock);
}

void Loop::start(pc::Machine& machine) {
    started_ = true;
    delivery_.emplace(machine.keyboard);
    delivery_->listen(listener_);
    if (replay_) delivery_->replay(replay_);
    hold_.emplace(*delivery_);
    next_frame_ = last_settle_ = platform_.now();
    pacer_.start(machine.clock(), next_frame_);
}

void Loop::look(pc::Machine& machine) {
    uint64_t clock = machine.clock();
    next_look_ = clock + look_clocks_;
    if (!started_) start(machine);
    // What sounded up to now is sent before the sleep, so the device never waits.
    sound_.update(clock);
    WallClock::time_point now = platform_.now();
    WallClock::time_point due = pacer_.due(clock, now);
    // While the machine catches up a small debt, the sound queue runs long for a moment;
    // it is judged only when the two clocks are level.
    bool level = now <= due;
    while (now < due && due - now >= shortest_sleep_) {
        platform_.sleep(std::min<WallClock::duration>(due - now, SleepPiece));
        now = platform_.now();
        if (now < due) platform_.pump(machine);
    }
    if (level) {
        sound_.settle(std::chrono::duration<double>(now - last_settle_).count());
        pacer_.set_speed(clock, sound_.speed());
        last_settle_ = now;
    }
    hold_->release_due(clock);
    platform_.pump(machine);
    if (frozen_) {
        stand_still(machine);
        now = platform_.now();
    }
    if (now >= next_frame_) {
        platform_.present(machine.display());
        next_frame_ += FramePeriod;
        if (next_frame_ < now) next_frame_ = now + FramePeriod;
    }
    uint64_t frame_clock = pacer_.clock_at(next_frame_);
    if (frame_clock > clock && frame_clock < next_look_) next_look_ = frame_clock;
}

void Loop::stand_still(pc::Machine& machine) {
    uint64_t clock = machine.clock();
    hold_->release_all(clock);
    sound_.freeze();
    while (frozen_) {
        platform_.sleep(SleepPiece);
        platform_.pump(machine);
        if (platform_.now() >= next_frame_) {
            platform_.present(machine.display());
            next_frame_ = platform_.now() + FramePeriod;
        }
    }
    // The clocks are paired afresh: the wall time that went by while the machine stood
    // still is no debt.
    WallClock::time_point now = platform_.now();
    pacer_.start(clock, now);
    last_settle_ = next_frame_ = now;
    sound_.thaw();
}

} // namespace realtime
