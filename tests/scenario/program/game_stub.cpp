// Stands in for the game in these runs of the whole program: each call records the
// monster intelligence it was given and returns the next score of the list.
#include "game_stub.h"

#include <cstddef>

#include "game/play.h"

namespace stub {

std::vector<int16_t> MonsterIqs;
std::vector<int16_t> Scores;

} // namespace stub

int16_t PLAY_GAME(AniObject* Set, uint8_t* Palette, int16_t MonsterIq) {
    std::size_t Game = stub::MonsterIqs.size();
    stub::MonsterIqs.push_back(MonsterIq);
    return Game < stub::Scores.size() ? stub::Scores[Game] : 0;
}
