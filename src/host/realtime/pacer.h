// Virtual time held to the wall clock: the machine may run ahead and then waits, or fall
// a little behind and catch up; after a stall it forgets what it owes. Virtual time runs
// at the wall clock's pace, or a few per cent off it when the sound device asks so.
#pragma once

#include <chrono>
#include <cstdint>

namespace realtime {

class Pacer {
  public:
    using WallClock = std::chrono::steady_clock;
    // A machine this far behind the wall clock (the host stalled) forgets the debt.
    static constexpr std::chrono::milliseconds MaxDebt{100};

    void start(uint64_t clock, WallClock::time_point wall);
    // When the machine, at `clock`, may go on, seen at `now`: later than `now` while it
    // is ahead (it sleeps till then), earlier while it catches up a small debt, and `now`
    // itself after a stall, from which on the clocks are paired afresh.
    WallClock::time_point due(uint64_t clock, WallClock::time_point now);
    // The clock the machine should show at a wall time.
    uint64_t clock_at(WallClock::time_point wall) const;
    // From `clock` on, virtual time runs `speed` times as fast as the wall clock.
    void set_speed(uint64_t clock, double speed);

  private:
    WallClock::time_point wall_at(uint64_t clock) const;

    uint64_t clock_base_ = 0;
    WallClock::time_point wall_base_{};
    double speed_ = 1;
};

} // namespace realtime
