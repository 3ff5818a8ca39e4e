// The game's stand-in for the runs of the whole program in this test program.
#pragma once

#include <cstdint>
#include <vector>

namespace stub {

extern std::vector<int16_t> MonsterIqs; // what each game was given
extern std::vector<int16_t> Scores;     // what each game returns (0 past the end)

} // namespace stub
