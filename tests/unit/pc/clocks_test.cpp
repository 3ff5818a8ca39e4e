// The conversions between clocks and milliseconds round as they say, on both sides of a
// half and at whole values, and a whole millisecond comes back from its nearest clock.
#include <gtest/gtest.h>

#include "pc/clocks.h"

namespace {

struct MsCase {
    uint64_t ms, nearest, floor, ceil;
};

TEST(Clocks, MillisecondsToClocks) {
    // 1193.182 clocks a millisecond: 0.182 rounds down, 50 ms is 59659.1, 500 ms 596591.
    const MsCase Cases[] = {{0, 0, 0, 0},
                            {1, 1193, 1193, 1194},
                            {3, 3580, 3579, 3580},
                            {50, 59659, 59659, 59660},
                            {500, 596591, 596591, 596591},
                            {1000, 1193182, 1193182, 1193182}};
    for (const MsCase& C : Cases) {
        EXPECT_EQ(pc::ms_to_clocks(C.ms), C.nearest) << C.ms << " ms";
        EXPECT_EQ(pc::ms_to_clocks_floor(C.ms), C.floor) << C.ms << " ms";
        EXPECT_EQ(pc::ms_to_clocks_ceil(C.ms), C.ceil) << C.ms << " ms";
    }
}

struct ClockCase {
    uint64_t clocks, nearest, floor, ceil;
};

TEST(Clocks, ClocksToMilliseconds) {
    // Half a millisecond is 596.591 clocks: 596 is below it, 597 above.
    const ClockCase Cases[] = {{0, 0, 0, 0},
                               {1, 0, 0, 1},
                               {596, 0, 0, 1},
                               {597, 1, 0, 1},
                               {1193, 1, 0, 1},
                               {1194, 1, 1, 2},
                               {1193182, 1000, 1000, 1000}};
    for (const ClockCase& C : Cases) {
        EXPECT_EQ(pc::clocks_to_ms(C.clocks), C.nearest) << C.clocks << " clocks";
        EXPECT_EQ(pc::clocks_to_ms_floor(C.clocks), C.floor) << C.clocks << " clocks";
        EXPECT_EQ(pc::clocks_to_ms_ceil(C.clocks), C.ceil) << C.clocks << " clocks";
    }
}

TEST(Clocks, WholeMillisecondsSurviveTheRoundTrip) {
    for (uint64_t Ms = 0; Ms < 100000; Ms++) {
        ASSERT_EQ(pc::clocks_to_ms(pc::ms_to_clocks(Ms)), Ms);
        ASSERT_EQ(pc::clocks_to_ms_floor(pc::ms_to_clocks_ceil(Ms)), Ms);
        ASSERT_EQ(pc::clocks_to_ms_ceil(pc::ms_to_clocks_floor(Ms)), Ms);
    }
}

TEST(Clocks, SecondsAndRates) {
    EXPECT_EQ(pc::clocks_to_seconds_floor(1193181), 0u);
    EXPECT_EQ(pc::clocks_to_seconds_floor(1193182 * 7), 7u);
    EXPECT_EQ(pc::hertz_to_clocks(30), 39773u) << "39772.73";
    EXPECT_EQ(pc::hertz_to_clocks(70), 17045u) << "17045.46";
}

} // namespace
