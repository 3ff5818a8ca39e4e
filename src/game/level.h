// Level maps: the ".are" format, the grid of cell codes, and where the objects start.
#pragma once

#include <cstdint>

#include "base/records.h"

inline constexpr int GridColumns = 22;
inline constexpr int GridRows = 16;
inline constexpr int GridCells = GridColumns * GridRows; // 352
inline constexpr int CellWidth = 14;
inline constexpr int CellHeight = 12;
inline constexpr int MaxMonsters = 20;
inline constexpr int MaxDisks = 100;
inline constexpr int OutlineCapacity = 206; // the worst outline of a 15 x 13 box
// Where an item that the map lacks is kept: wholly off the screen.
inline constexpr int16_t AbsentPlace = -100;

enum CellCode : uint8_t {
    CELL_WALL = 0,
    CELL_FLOOR = 1,
    CELL_DISK = 2,
    CELL_PLAYER = 10,
    CELL_MONSTER = 11,
    CELL_KEY = 12,
    CELL_EXIT = 13,
    CELL_CLOCK = 14,
};

// The cell at (Column, Row); a cell outside the grid reads as wall.
uint8_t GRID_CELL(const uint8_t* Grid, int Column, int Row);

uint8_t* READ_MAP_FILE(const char* Name);
uint8_t* LOAD_SECTOR(const char* Name, uint8_t* Palette, Mover& Player, Mover* Monsters,
                     Placement* Disks, Placement& Key, Placement& Exit, Placement& Clock,
                     int16_t& DiskCount, int16_t& MonsterCount);
// The scan of LOAD_SECTOR on a grid in memory.
void PLACE_OBJECTS(const uint8_t* Grid, Mover& Player, Mover* Monsters, Placement* Disks,
                   Placement& Key, Placement& Exit, Placement& Clock, int16_t& DiskCount,
                   int16_t& MonsterCount);
void RESET_POSITIONS(const uint8_t* Grid, Mover& Player, Mover* Monsters);
void ALLOC_MONSTERS(Mover*& Monsters);
void ALLOC_DISKS(Placement*& Disks);
void ALLOC_OUTLINE_LISTS(uint16_t*& PlayerList, uint16_t*& MonsterList);
