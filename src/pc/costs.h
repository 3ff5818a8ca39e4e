// What each operation of the emulated PC costs, in PIT input clocks (1,193,182 a second,
// 0.838 microseconds each). The figures are those of a slow 486 with an ISA VGA card,
// and they pace everything the program does: there is no other notion of speed.
#pragma once

#include <cstdint>

#include "pc/clocks.h"

namespace pc::cost {

using pc::ClocksPerSecond;
inline constexpr uint32_t ClocksPerTick = 65536; // IRQ0: 18.2065 Hz, 54.925 ms

// An IN or OUT over the ISA bus, about 1.7 us.
inline constexpr uint32_t PortAccess = 2;
// A write to the DAC data port 3C9h: the DAC takes its time. Three of them and an index
// write per colour, so a full palette load is about 3.6 ms and a fade about half a second.
inline constexpr uint32_t DacDataWrite = 5;
// Bytes written to video memory: sixteen to a clock, as word moves through the bus.
inline constexpr uint32_t VideoBytesPerClock = 16;
// A read of a flag that an interrupt handler writes (the key table, the music words, the
// BIOS tick count and keyboard buffer), about 84 us with the loop around it. A frame reads
// some forty key flags; a menu pass or a busy-wait poll costs enough virtual time that the
// host's own work per virtual second stays small.
inline constexpr uint32_t SharedRead = 100;
// A character that the console writes into the text cells.
inline constexpr uint32_t ConsoleCharacter = 12;
// Opening, positioning or closing a stream, or a block read or write of a file: a DOS
// call that goes to the disk cache, about a millisecond.
inline constexpr uint32_t FileCall = uint32_t(ms_to_clocks(1));
// A call of the runtime that touches no device (heap, formatting, time, rand).
inline constexpr uint32_t RuntimeCall = 2;
// The slice of a wait loop that polls the timer between two looks at the counter.
inline constexpr uint32_t WaitSlice = uint32_t(ms_to_clocks(1));
// A video BIOS mode set.
inline constexpr uint32_t ModeSet = 20000;

// One frame of play: moving, steering, testing and drawing into the work buffer. The
// frame's key-flag reads and what it writes to the screen are charged on top of this:
// about 10 ms a frame in all, with a hundred disks on the screen or none.
inline constexpr uint32_t PlayFrame = 6200;

} // namespace pc::cost
