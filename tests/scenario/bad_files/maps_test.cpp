// Bad maps as "sector00.are": the game places what the map has, plays on with what it
// lacks, and comes back to the menu with every block given back.
#include "bad_files.h"

namespace bad_files {
namespace {

// 22 x 16 cells, rows from the top; missing rows and columns are wall.
// '#' wall, '.' floor, 'o' disk, 'P' player, 'M' monster, 'K' key, 'E' exit, 'C' clock.
std::string MAP(std::initializer_list<const char*> Rows) {
    std::string Cells(22 * 16, '\0');
    int Row = 0;
    for (const char* Text : Rows) {
        for (int Column = 0; Column < 22 && Text[Column]; Column++) {
            char Code = 0;
            switch (Text[Column]) {
            case '.': Code = 1; break;
            case 'o': Code = 2; break;
            case 'P': Code = 10; break;
            case 'M': Code = 11; break;
            case 'K': Code = 12; break;
            case 'E': Code = 13; break;
            case 'C': Code = 14; break;
            default: break;
            }
            Cells[size_t(Row * 22 + Column)] = Code;
        }
        Row++;
    }
    return WORD(22) + WORD(16) + Cells;
}

TEST(BadMap, MapsThatBreakTheRulesPlayOn) {
    const struct {
        const char* What;
        std::string Map;
    } Cases[] = {
        {"openings in the outer ring",
         MAP({"..########.#######....", "..P.oo.K..C...E.......", "#.##################.#",
              "#....................#", "..####################"})},
        {"no player", MAP({"######################", "#..oo.K..C...E.......#"})},
        {"no key", MAP({"######################", "#P.oo....C...E.......#"})},
        {"no exit", MAP({"######################", "#P.oo.K..C...........#"})},
        {"no clock", MAP({"######################", "#P.oo.K......E.......#"})},
        {"nothing but walls", MAP({})},
        {"a monster boxed in",
         MAP({"######################", "#P.oo.K..C...E.......#", "####################M#"})},
        {"more than 20 monsters", MAP({"######################", "#P.oo.K..C...E.......#",
                                       "#MMMMMMMMMMMMMMMMMMMM#", "#MMMMMMMMMM..........#"})},
        {"more than 100 disks",
         MAP({"######################", "#P.oo.K..C...E.......#", "#oooooooooooooooooooo#",
              "#oooooooooooooooooooo#", "#oooooooooooooooooooo#", "#oooooooooooooooooooo#",
              "#oooooooooooooooooooo#", "#oooooooooooooooooooo#"})},
        {"a map with dimensions 1 x 1", WORD(1) + WORD(1) + std::string(400, '\x01')},
        {"a map with dimensions 255 x 255", WORD(255) + WORD(255) + std::string(400, '\x02')},
        {"a map cut to its dimensions", WORD(22) + WORD(16)},
    };
    std::string Archive = FIXTURE("zumbrak.bin");
    for (const auto& Case : Cases) {
        support::RunResult Run =
            RUN({{"zumbrak.bin", PATCH(Archive, "sector00.are", Case.Map)}}, PlayScript);
        EXPECT_EQ(Run.status, 0) << Case.What;
        EXPECT_TRUE(FINISHED_EVEN(Run)) << Case.What << "\n" << Run.final_text();
    }
}

// Dimensions whose product is 0 ask for a block of no bytes, which no block meets.
TEST(BadMap, DimensionsThatMultiplyToNothingAreTheMemoryReport) {
    const std::string Memory = "Nedostatok volnej pam\u00e4te !";
    std::string Archive = FIXTURE("zumbrak.bin");
    for (auto [First, Second] : {std::pair{0, 0}, {0, 16}, {22, 0}}) {
        std::string Map = WORD(First) + WORD(Second) + std::string(352, '\x01');
        support::RunResult Run =
            RUN({{"zumbrak.bin", PATCH(Archive, "sector00.are", Map)}}, PlayScript);
        EXPECT_EQ(Run.status, 0) << First << " x " << Second;
        EXPECT_EQ(REPORT(Run), Memory) << First << " x " << Second;
    }
}

// Walking through walls, up and left into the open outer ring: the figure is held inside
// the screen's maze.
TEST(BadMap, WalkingThroughWallsWhereTheRingIsOpenPlaysOn) {
    std::string Archive = FIXTURE("zumbrak.bin");
    std::string Map = MAP({"..........#...........", "..P.oo.K..C...E......."});
    support::RunResult Run = RUN({{"zumbrak.bin", PATCH(Archive, "sector00.are", Map)}},
                                 ToTheMenu + "+0 tap Space\n+1500 type \"qxwall\"\n"
                                             "+300 press Up\n+1000 release Up\n+10 press Left\n"
                                             "+1000 release Left\n+10 tap Esc\n+2500 tap A\n"
                                             "+2500 tap Up\n+500 tap Space\n");
    EXPECT_EQ(Run.status, 0);
    EXPECT_TRUE(FINISHED_EVEN(Run)) << Run.final_text();
}

} // namespace
} // namespace bad_files
