// Time in the machine's own unit, the PIT input clock, and the conversions between it and
// milliseconds, seconds and rates. A millisecond is not a whole number of clocks
// (1193.182): each conversion says how it rounds.
#pragma once

#include <cstdint>

namespace pc {

// The PIT's input: 1,193,182 clocks a second, 0.838 microseconds each.
inline constexpr uint64_t ClocksPerSecond = 1193182;

// Milliseconds as clocks: to the nearest clock, or the whole clocks within them, or the
// fewest clocks that last at least that long. Whole seconds and the milliseconds left are
// converted apart, so the figures are exact wherever the result fits in 64 bits.
constexpr uint64_t ms_to_clocks(uint64_t ms) {
    return ms / 1000 * ClocksPerSecond + (ms % 1000 * ClocksPerSecond + 500) / 1000;
}
constexpr uint64_t ms_to_clocks_floor(uint64_t ms) {
    return ms / 1000 * ClocksPerSecond + ms % 1000 * ClocksPerSecond / 1000;
}
constexpr uint64_t ms_to_clocks_ceil(uint64_t ms) {
    return ms / 1000 * ClocksPerSecond + (ms % 1000 * ClocksPerSecond + 999) / 1000;
}

// Clocks as milliseconds: to the nearest, the whole milliseconds passed, or the first whole
// millisecond at or after them; exact over the whole clock.
constexpr uint64_t clocks_to_ms(uint64_t clocks) {
    return clocks / ClocksPerSecond * 1000 +
           (clocks % ClocksPerSecond * 1000 + ClocksPerSecond / 2) / ClocksPerSecond;
}
constexpr uint64_t clocks_to_ms_floor(uint64_t clocks) {
    return clocks / ClocksPerSecond * 1000 + clocks % ClocksPerSecond * 1000 / ClocksPerSecond;
}
constexpr uint64_t clocks_to_ms_ceil(uint64_t clocks) {
    return clocks / ClocksPerSecond * 1000 +
           (clocks % ClocksPerSecond * 1000 + ClocksPerSecond - 1) / ClocksPerSecond;
}

// The whole seconds that clocks make.
constexpr uint64_t clocks_to_seconds_floor(uint64_t clocks) {
    return clocks / ClocksPerSecond;
}

// The period of something that happens so many times a second, to the nearest clock.
constexpr uint64_t hertz_to_clocks(uint64_t hertz) {
    return (ClocksPerSecond + hertz / 2) / hertz;
}

} // namespace pc
