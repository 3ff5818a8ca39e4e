/*
 * Maps virtual clocks to wall time and back along a line through one pair of bases, clock_base_
 * and wall_base_, with speed_ as its slope. No clock handed to wall_at may lie before clock_base_,
 * since the unsigned difference would wrap.
 */
#include "host/realtime/pacer.h"

#include "pc/clocks.h"

namespace realtime {

void Pacer::start(uint64_t clock, WallClock::time_point wall) {
    clock_base_ = clock;
    wall_base_ = wall;
}

Pacer::WallClock::time_point Pacer::wall_at(uint64_t clock) const {
    // Whole nanoseconds from whole PIT clocks: exact over any run, never drifting.
    unsigned __int128 nanoseconds = (unsigned __int128)(clock - clock_base_) * 1000000000u;
    nanoseconds /= pc::ClocksPerSecond;
    int64_t wall = int64_t(nanoseconds);
    // At speed 1.25, 1000 ms of virtual time take 800 ms on the wall.
    if (speed_ != 1) wall = int64_t(double(wall) / speed_);
    return wall_base_ + std::chrono::nanoseconds(wall);
}

Pacer::WallClock::time_point Pacer::due(uint64_t clock, WallClock::time_point now) {
    WallClock::time_point due = wall_at(clock);
    if (now - due > MaxDebt) {
        start(clock, now);
        return now;
    }
    return due;
}

uint64_t Pacer::clock_at(WallClock::time_point wall) const {
    // Keeps a negative span out of the unsigned arithmetic below.
    if (wall <= wall_base_) return clock_base_;
    auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(wall - wall_base_);
    int64_t virtual_nanoseconds = nanoseconds.count();
    if (speed_ != 1) virtual_nanoseconds = int64_t(double(virtual_nanoseconds) * speed_);
    unsigned __int128 clocks = (unsigned __int128)virtual_nanoseconds * pc::ClocksPerSecond;
    return clock_base_ + uint64_t(clocks / 1000000000u);
}

void Pacer::set_speed(uint64_t clock, double speed) {
    if (speed == speed_) return;
    // This comes first because wall_at needs the old base and the old speed: the line bends at
    // this clock instead of jumping.
    wall_base_ = wall_at(clock);
    clock_base_ = clock;
    speed_ = speed;
}

} // namespace realtime
