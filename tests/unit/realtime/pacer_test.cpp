// Virtual time against the wall clock: exact pairing, catching up a small debt,
// forgetting a stall, and running a little slow or fast for the sound device.
#include <gtest/gtest.h>

#include "host/realtime/pacer.h"

namespace {

using namespace std::chrono_literals;
using realtime::Pacer;

constexpr uint64_t Second = 1193182;
const Pacer::WallClock::time_point Start{1000s};

TEST(Pacer, AMachineAheadWaitsTillTheWallClockCatchesUp) {
    Pacer pacer;
    pacer.start(0, Start);
    EXPECT_EQ(pacer.due(Second, Start), Start + 1s);
    // An hour of ticks later the pairing is still exact to the nanosecond.
    EXPECT_EQ(pacer.due(3600 * Second, Start + 10ms), Start + 3600s);
    EXPECT_EQ(pacer.clock_at(Start + 2s), 2 * Second);
}

TEST(Pacer, ASmallDebtIsCaughtUpAndAStallForgotten) {
    Pacer pacer;
    pacer.start(0, Start);
    // 100 ms behind: still owed, so the machine runs on at once until it is level.
    EXPECT_EQ(pacer.due(Second, Start + 1100ms), Start + 1s);
    // More behind than that: the debt is dropped and the clocks paired afresh.
    EXPECT_EQ(pacer.due(Second, Start + 1101ms), Start + 1101ms);
    EXPECT_EQ(pacer.due(Second + Second / 2, Start + 1200ms), Start + 1601ms);
    EXPECT_EQ(pacer.clock_at(Start + 1101ms), Second);
}

TEST(Pacer, ASpeedOffOneStretchesOnlyWhatComesAfterIt) {
    Pacer pacer;
    pacer.start(0, Start);
    pacer.set_speed(Second, 0.9);
    EXPECT_EQ(pacer.due(Second, Start + 1s), Start + 1s);
    // A second of virtual time now takes a ninth more of the wall clock, and back.
    EXPECT_EQ(pacer.due(2 * Second, Start + 1s), Start + 2s + 111111111ns);
    EXPECT_EQ(pacer.clock_at(Start + 2s + 111111111ns), 2 * Second - 1);
    pacer.set_speed(2 * Second, 1.1);
    EXPECT_EQ(pacer.due(3 * Second, Start + 2s), Start + 3s + 20202020ns);
}

} // namespace
