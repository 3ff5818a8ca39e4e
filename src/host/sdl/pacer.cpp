/*
 * Converts between virtual PIT clocks and wall time in both directions, from one pair of base
 * points that start() sets and due() moves when the program is too late.
 */
#include "host/sdl/pacer.h"

#include "pc/costs.h"

namespace sdlhost {

void Pacer::start(uint64_t clock, WallClock::time_point wall) {
    clock_base_ = clock;
    wall_base_ = wall;
}

Pacer::WallClock::time_point Pacer::due(uint64_t clock, WallClock::time_point now) {
    // Whole nanoseconds from whole PIT clocks: exact over any run, never drifting.
    unsigned __int128 nanoseconds = (unsigned __int128)(clock - clock_base_) * 1000000000u;
    nanoseconds /= pc::cost::ClocksPerSecond;
    WallClock::time_point due = wall_base_ + std::chrono::nanoseconds(int64_t(nanoseconds));
    // Later than MaxDebt, the lost time is dropped: this moment becomes the base, so the clocks
    // that follow are not rushed to catch up.
    if (now - due > MaxDebt) {
        start(clock, now);
        return now;
    }
    return due;
}

uint64_t Pacer::clock_at(WallClock::time_point wall) const {
    // Keeps the difference below positive, as the unsigned arithmetic needs.
    if (wall <= wall_base_) return clock_base_;
    auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(wall - wall_base_);
    unsigned __int128 clocks = (unsigned __int128)nanoseconds.count() * pc::cost::ClocksPerSecond;
    return clock_base_ + uint64_t(clocks / 1000000000u);
}

} // namespace sdlhost
