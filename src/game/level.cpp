// Level maps: reading the ".are" format and placing the objects of a sector.
#include "game/level.h"

#include "base/archive.h"
#include "base/guard.h"
#include "resources/picture.h"

uint8_t GRID_CELL(const uint8_t* Grid, int Column, int Row) {
    if (Column < 0 || Column >= GridColumns || Row < 0 || Row >= GridRows) return CELL_WALL;
    return Grid[Row * GridColumns + Column];
}

uint8_t* READ_MAP_FILE(const char* Name) {
    pc::Stream* File = OPEN_RESOURCE(Name, "rb");
    uint16_t First = static_cast<uint16_t>(pc::getw(File));
    uint16_t Second = static_cast<uint16_t>(pc::getw(File));
    uint32_t Cells = uint32_t{First} * Second;
    // The rest of the game reads 352 cells whatever the header says, so a block always
    // holds at least that many; cells the file does not supply stay 0, wall. A product of
    // 0 asks for no bytes and one of 65,536 or more for more than a block holds: no block
    // meets either, and the request ends with the memory report.
    uint16_t Count = First, Size = Second;
    if (Cells > 0 && Cells < GridCells) {
        Count = GridCells;
        Size = 1;
    }
    uint8_t* Grid = nullptr;
    ALLOC_BLOCK(Grid, Count, Size);
    pc::fread(Grid, 1, Cells, File);
    CLOSE_FILE(File);
    return Grid;
}

namespace {

void SCAN_START_CELLS(const uint8_t* Grid, Mover& Player, Mover* Monsters, Placement* Disks,
                      Placement* Key, Placement* Exit, Placement* Clock, int16_t& DiskCount,
                      int16_t& MonsterCount) {
    DiskCount = 0;
    MonsterCount = 0;
    int16_t PlayerX = -1, PlayerY = -1, FloorX = -1, FloorY = -1;
    for (int Row = 0; Row < GridRows; Row++) {
        for (int Column = 0; Column < GridColumns; Column++) {
            int16_t X = static_cast<int16_t>(CellWidth * Column);
            int16_t Y = static_cast<int16_t>(CellHeight * Row);
            uint8_t Code = Grid[Row * GridColumns + Column];
            if (Code != CELL_WALL && FloorX < 0) {
                FloorX = X;
                FloorY = Y;
            }
            switch (Code) {
            case CELL_DISK:
                if (Disks && DiskCount < MaxDisks) {
                    Disks[DiskCount].X = X;
                    Disks[DiskCount].Y = Y;
                    DiskCount++;
                }
                break;
            case CELL_PLAYER:
                PlayerX = X;
                PlayerY = Y;
                break;
            case CELL_MONSTER:
                if (MonsterCount < MaxMonsters) {
                    Monsters[MonsterCount].X = X;
                    Monsters[MonsterCount].Y = Y;
                    MonsterCount++;
                }
                break;
            case CELL_KEY:
                if (Key) *Key = Placement{X, Y, Key->Frame};
                break;
            case CELL_EXIT:
                if (Exit) *Exit = Placement{X, Y, Exit->Frame};
                break;
            case CELL_CLOCK:
                if (Clock) *Clock = Placement{X, Y, Clock->Frame};
                break;
            default: break;
            }
        }
    }
    // A map without a start cell puts the player on its first open cell, or failing that
    // on the top left cell, so that the figure is always somewhere on the maze.
    if (PlayerX < 0) {
        PlayerX = FloorX < 0 ? 0 : FloorX;
        PlayerY = FloorY < 0 ? 0 : FloorY;
    }
    Player.X = PlayerX;
    Player.Y = PlayerY;
}

} // namespace

void PLACE_OBJECTS(const uint8_t* Grid, Mover& Player, Mover* Monsters, Placement* Disks,
                   Placement& Key, Placement& Exit, Placement& Clock, int16_t& DiskCount,
                   int16_t& MonsterCount) {
    // An item the map lacks stays off the screen: never drawn, never reached.
    Key.X = Key.Y = AbsentPlace;
    Exit.X = Exit.Y = AbsentPlace;
    Clock.X = Clock.Y = AbsentPlace;
    SCAN_START_CELLS(Grid, Player, Monsters, Disks, &Key, &Exit, &Clock, DiskCount, MonsterCount);
}

uint8_t* LOAD_SECTOR(const char* Name, uint8_t* Palette, Mover& Player, Mover* Monsters,
                     Placement* Disks, Placement& Key, Placement& Exit, Placement& Clock,
                     int16_t& DiskCount, int16_t& MonsterCount) {
    LOAD_PICTURE(Name, Palette);
    char MapName[ResourceNameBytes];
    pc::sprintf(MapName, sizeof MapName, "%s.are", Name);
    uint8_t* Grid = READ_MAP_FILE(MapName);
    PLACE_OBJECTS(Grid, Player, Monsters, Disks, Key, Exit, Clock, DiskCount, MonsterCount);
    return Grid;
}

void RESET_POSITIONS(const uint8_t* Grid, Mover& Player, Mover* Monsters) {
    int16_t DiskCount, MonsterCount;
    SCAN_START_CELLS(Grid, Player, Monsters, nullptr, nullptr, nullptr, nullptr, DiskCount,
                     MonsterCount);
}

void ALLOC_MONSTERS(Mover*& Monsters) {
    ALLOC_BLOCK(Monsters, MaxMonsters, sizeof(Mover));
}

void ALLOC_DISKS(Placement*& Disks) {
    ALLOC_BLOCK(Disks, MaxDisks, sizeof(Placement));
}

void ALLOC_OUTLINE_LISTS(uint16_t*& PlayerList, uint16_t*& MonsterList) {
    ALLOC_BLOCK(PlayerList, OutlineCapacity, sizeof(uint16_t));
    ALLOC_BLOCK(MonsterList, OutlineCapacity, sizeof(uint16_t));
}
