/*
 * Follows a sector map from the archive to the figures' positions: READ_MAP_FILE loads the cells,
 * PLACE_OBJECTS scans them into start positions, and RESET_POSITIONS later sends the figures back
 * there. A cell's position in pixels is its column times 14 and its row times 12. Most grids are
 * drawn as text with MAKE_GRID. MapFile writes a cut-off archive into a folder of its own and
 * makes that the current directory, where the reader finds it.
 */
#include "game/level.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "base/directory.h"
#include "base/guard.h"
#include "game_fixture.h"
#include "support/scratch_fixture.h"

namespace {

using namespace game_test;

struct Placed {
    Mover Player{};
    Mover Monsters[MaxMonsters]{};
    Placement Disks[MaxDisks]{};
    Placement Key{}, Exit{}, Clock{};
    // Start at -1, a value no scan yields, so a count that was not written shows up.
    int16_t DiskCount = -1, MonsterCount = -1;
    void PLACE(const Grid& Cells) {
        PLACE_OBJECTS(Cells.data(), Player, Monsters, Disks, Key, Exit, Clock, DiskCount,
                      MonsterCount);
    }
};

TEST(PlaceObjects, EveryKindOfCellInScanOrder) {
    Placed P;
    // Cells are taken row by row, left to right. The disk in column 3 of row 1 is therefore first,
    // at 42, and the one in column 8 of row 2 second, at 112, 24.
    P.PLACE(MAKE_GRID({"######################", "#P.d..M...K#", "#.E..C..d.M#"}));
    EXPECT_EQ(P.Player.X, 14);
    EXPECT_EQ(P.Player.Y, 12);
    ASSERT_EQ(P.DiskCount, 2);
    EXPECT_EQ(P.Disks[0].X, 42);
    EXPECT_EQ(P.Disks[1].X, 112);
    EXPECT_EQ(P.Disks[1].Y, 24);
    ASSERT_EQ(P.MonsterCount, 2);
    EXPECT_EQ(P.Monsters[0].X, 84);
    EXPECT_EQ(P.Monsters[1].X, 140);
    EXPECT_EQ(P.Monsters[1].Y, 24);
    EXPECT_EQ(P.Key.X, 140);
    EXPECT_EQ(P.Exit.X, 28);
    EXPECT_EQ(P.Exit.Y, 24);
    EXPECT_EQ(P.Clock.X, 70);
}

TEST(PlaceObjects, AtMost100DisksAnd20Monsters) {
    Grid Cells{};
    // One disk and one monster more than the arrays hold, so the last of each must be dropped.
    // Disk 99 is in column 11 of row 4, at 154, 48.
    for (int I = 0; I < 101; I++) Cells[I] = CELL_DISK;
    for (int I = 110; I < 131; I++) Cells[I] = CELL_MONSTER;
    Placed P;
    P.PLACE(Cells);
    EXPECT_EQ(P.DiskCount, 100);
    EXPECT_EQ(P.Disks[99].X, 14 * (99 % 22));
    EXPECT_EQ(P.Disks[99].Y, 12 * (99 / 22));
    EXPECT_EQ(P.MonsterCount, 20);
    EXPECT_EQ(P.Monsters[19].X, 14 * (129 % 22));
}

TEST(PlaceObjects, LaterPlayerCellWinsAndIsWhereTheResetGoes) {
    Grid Cells = MAKE_GRID({"", "#P...P..M.#", "#...M.....#"});
    Placed P;
    P.PLACE(Cells);
    EXPECT_EQ(P.Player.X, 70);
    // Both monsters wander far, each comes back to its own start cell.
    P.Player.X = 140;
    P.Monsters[0].X = 14;
    P.Monsters[0].Y = 24;
    // Monster 1 is put exactly on monster 0's start cell, so a reset that went by the nearest cell
    // instead of the scan order would mix the two up.
    P.Monsters[1].X = 112;
    P.Monsters[1].Y = 12;
    P.Monsters[1].Dir = DirUp;
    P.Monsters[1].Frame = 7;
    RESET_POSITIONS(Cells.data(), P.Player, P.Monsters);
    EXPECT_EQ(P.Player.X, 70);
    EXPECT_EQ(P.Player.Y, 12);
    EXPECT_EQ(P.Monsters[0].X, 112);
    EXPECT_EQ(P.Monsters[0].Y, 12);
    EXPECT_EQ(P.Monsters[1].X, 56);
    EXPECT_EQ(P.Monsters[1].Y, 24);
    // The reset moves a monster but leaves its direction and frame alone.
    EXPECT_EQ(P.Monsters[1].Dir, DirUp);
    EXPECT_EQ(P.Monsters[1].Frame, 7);
}

TEST(PlaceObjects, MissingStartCellsAreHandled) {
    Placed P;
    // Filled with a real position first, so the test shows that an item missing from the map is
    // overwritten and not merely left as it was.
    P.Key = P.Exit = P.Clock = Placement{28, 12, 0};
    P.PLACE(MAKE_GRID({"", "", "####.d"}));
    EXPECT_EQ(P.Player.X, 56) << "the first open cell";
    EXPECT_EQ(P.Player.Y, 24);
    for (const Placement* Item : {&P.Key, &P.Exit, &P.Clock}) {
        EXPECT_EQ(Item->X, AbsentPlace);
        EXPECT_EQ(Item->Y, AbsentPlace);
    }
    Placed Walled;
    // With no open cell at all the player falls back to the top left corner.
    Walled.PLACE(Grid{});
    EXPECT_EQ(Walled.Player.X, 0);
    EXPECT_EQ(Walled.Player.Y, 0);
}

TEST(GridCell, OutsideReadsAsWall) {
    Grid Open;
    Open.fill(CELL_FLOOR);
    EXPECT_EQ(GRID_CELL(Open.data(), 21, 15), CELL_FLOOR);
    EXPECT_EQ(GRID_CELL(Open.data(), -1, 3), CELL_WALL);
    // Without the column check this would be index 3 x 22 + 22 = 88, the first cell of the next
    // row, which is floor here.
    EXPECT_EQ(GRID_CELL(Open.data(), 22, 3), CELL_WALL);
    EXPECT_EQ(GRID_CELL(Open.data(), 3, -1), CELL_WALL);
    EXPECT_EQ(GRID_CELL(Open.data(), 3, 16), CELL_WALL);
}

// An archive in a folder of its own that ends inside "sector00.are".
struct MapFile : testing::Test {
    void SetUp() override {
        Folder =
            std::filesystem::temp_directory_path() / ("zumbrak_map_" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
        Previous = std::filesystem::current_path();
        std::filesystem::current_path(Folder);
    }
    void TearDown() override {
        // The folder is left before it is deleted, so the process does not stay in a directory
        // that is gone.
        std::filesystem::current_path(Previous);
        std::filesystem::remove_all(Folder);
    }
    void WRITE_ARCHIVE(uint16_t First, uint16_t Second, int Cells) {
        std::FILE* File = std::fopen("zumbrak.bin", "wb");
        // Zero bytes stand in for the resources that come before the map, so that it begins at its
        // proper offset.
        std::vector<uint8_t> Bytes(RESOURCE_OFFSET("sector00.are"), 0);
        Bytes.insert(Bytes.end(),
                     {uint8_t(First), uint8_t(First >> 8), uint8_t(Second), uint8_t(Second >> 8)});
        Bytes.insert(Bytes.end(), Cells, CELL_FLOOR);
        std::fwrite(Bytes.data(), 1, Bytes.size(), File);
        std::fclose(File);
    }
    std::filesystem::path Folder, Previous;
    World W;
};

TEST_F(MapFile, ShortMapEndsInWalls) {
    // The file stops 100 cells short of a full grid, and those last cells must read as wall.
    WRITE_ARCHIVE(22, 16, GridCells - 100);
    uint8_t* Grid = READ_MAP_FILE("sector00.are");
    for (int I = 0; I < GridCells; I++) {
        ASSERT_EQ(Grid[I], I < GridCells - 100 ? CELL_FLOOR : CELL_WALL) << "cell " << I;
    }
    // READ_MAP_FILE hands over a block that the caller has to free.
    FREE_BLOCK(Grid);
}

TEST_F(MapFile, SmallDimensionsStillGiveAWholeGrid) {
    // 10 x 10 asks for 100 cells although the file holds more. Cells 0 to 99 come from the file
    // and the rest of the grid is wall.
    WRITE_ARCHIVE(10, 10, GridCells);
    uint8_t* Grid = READ_MAP_FILE("sector00.are");
    EXPECT_EQ(Grid[99], CELL_FLOOR);
    EXPECT_EQ(Grid[100], CELL_WALL);
    EXPECT_EQ(Grid[GridCells - 1], CELL_WALL);
    FREE_BLOCK(Grid);
}

// The status 1 is reached only if the map was read; a refused size ends the program with 0 first.
int ReadOneMap(int, char**) {
    FREE_BLOCK(READ_MAP_FILE("sector00.are"));
    return 1;
}

// Dimension words whose product no block holds, 0 or 65,536 and more, are the memory
// report; any product from 1 to 65,535 is read.
TEST_F(MapFile, DimensionsNoBlockHoldsAreTheMemoryReport) {
    const std::string Memory = "Nedostatok volnej pam\x84te !";
    // The cases sit close to the limit: 255 x 257 is 65,535 and is read, while 256 x 256 and 4096
    // x 16 are 65,536 and are refused. 65535 x 65535 also catches a product cut to 16 bits, which
    // would be 1.
    const struct {
        uint16_t First, Second;
        bool Refused;
    } Cases[] = {
        {0, 0, true},      {0, 16, true},     {22, 0, true},        {256, 256, true},
        {255, 258, true},  {4096, 16, true},  {65535, 65535, true}, {255, 255, false},
        {1, 65535, false}, {65535, 1, false}, {22, 16, false},      {255, 257, false},
    };
    for (const auto& Case : Cases) {
        WRITE_ARCHIVE(Case.First, Case.Second, GridCells);
        scratch::Watcher Host;
        // Each case runs on a new machine with its own host, not on the one in W.
        pc::Machine Machine(&Host);
        int Status = Machine.run(ReadOneMap, {"zumbrak"});
        EXPECT_EQ(Status, Case.Refused ? 0 : 1) << Case.First << " x " << Case.Second;
        EXPECT_EQ(scratch::Watcher::MESSAGE(Machine), Case.Refused ? Memory : "")
            << Case.First << " x " << Case.Second;
    }
}

} // namespace
