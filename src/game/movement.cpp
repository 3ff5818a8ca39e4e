// Movement through the maze: figures step one pixel at a time and may turn only where
// they stand exactly on a cell boundary across their way.
#include "game/movement.h"

#include "game/level.h"
#include "machine/keyboard.h"

namespace {

// The clamp rectangle that keeps a figure walking through walls inside the outer ring.
constexpr int16_t ClampLeft = 14, ClampTop = 12, ClampRight = 280, ClampBottom = 168;

// Indexed by Direction, so the order must stay left, right, up, down (0 to 3).
constexpr Key ArrowKey[4] = {KeyLeft, KeyRight, KeyUp, KeyDown};

// 1 when every one of the four steps from (X, Y) is blocked.
int16_t BOXED_IN(const uint8_t* Grid, int16_t X, int16_t Y) {
    for (int16_t Dir = DirLeft; Dir <= DirDown; Dir++) {
        if (!WALL_AHEAD(Grid, Dir, X, Y)) return 0;
    }
    return 1;
}

int16_t CELL_BLOCKED(const uint8_t* Grid, int16_t Dir, int16_t Column, int16_t ColumnRest,
                     int16_t Row, int16_t RowRest) {
    if (Dir < DirLeft || Dir > DirDown) return 0;
    // A negative rest is a probe left of column 0 or above row 0: outside the grid, wall.
    if (ColumnRest < 0 || RowRest < 0) return 1;
    if (GRID_CELL(Grid, Column, Row) == CELL_WALL) return 1;
    // A figure moving sideways must fill one row exactly, or it would cut into the row below. At Y
    // = 30 the rest is 30 % 12 = 6, so both sideways directions are blocked.
    if (Dir == DirLeft || Dir == DirRight) return RowRest != 0;
    return ColumnRest != 0;
}

} // namespace

// Probes one pixel beyond the figure's leading edge: one pixel before X or Y going left or up, a
// full cell on going right or down. At X = 28 going right the probe is 42: column 3, rest 0.
int16_t WALL_AHEAD(const uint8_t* Grid, int16_t Dir, int16_t X, int16_t Y) {
    int ProbeX = X, ProbeY = Y;
    switch (Dir) {
    case DirLeft: ProbeX -= 1; break;
    case DirRight: ProbeX += CellWidth; break;
    case DirUp: ProbeY -= 1; break;
    case DirDown: ProbeY += CellHeight; break;
    default: break;
    }
    // Signed division truncates toward zero: a probe x of -1 is column 0, rest -1.
    return CELL_BLOCKED(Grid, Dir, static_cast<int16_t>(ProbeX / CellWidth),
                        static_cast<int16_t>(ProbeX % CellWidth),
                        static_cast<int16_t>(ProbeY / CellHeight),
                        static_cast<int16_t>(ProbeY % CellHeight));
}

// Fields of the other directions are left as they were, so CLEAR_MOVE_BOX has to run before a new
// move, or a BoxDx of -1 from a step right would survive into a step left.
void STEP_MOVER(int16_t Dir, Mover& Figure, int16_t Clamp) {
    switch (Dir) {
    case DirLeft:
        Figure.GrowW = 1;
        Figure.X -= 1;
        break;
    case DirRight:
        Figure.BoxDx = -1;
        Figure.GrowW = 1;
        Figure.X += 1;
        break;
    case DirUp:
        Figure.GrowH = 1;
        Figure.Y -= 1;
        break;
    case DirDown:
        Figure.BoxDy = -1;
        Figure.GrowH = 1;
        Figure.Y += 1;
        break;
    default: break;
    }
    // The limits are cell corners: 280 is column 20 and 168 is row 14, the last ones inside the
    // border.
    if (Clamp) {
        if (Figure.X < ClampLeft) Figure.X = ClampLeft;
        if (Figure.Y < ClampTop) Figure.Y = ClampTop;
        if (Figure.X > ClampRight) Figure.X = ClampRight;
        if (Figure.Y > ClampBottom) Figure.Y = ClampBottom;
    }
    Figure.Dir = Dir;
}

void CLEAR_MOVE_BOX(Mover& Figure) {
    Figure.BoxDx = 0;
    Figure.BoxDy = 0;
    Figure.GrowW = 0;
    Figure.GrowH = 0;
}

int16_t SAME_PLACE(const Placement& A, const Placement& B) {
    return A.X == B.X && A.Y == B.Y;
}

int16_t SAME_PLACE(const Placement& A, const Mover& B) {
    return A.X == B.X && A.Y == B.Y;
}

// The distances are one less than a cell, so the test holds at a single position, one pixel into
// the disk's cell: going right, a disk at 42 is met at X = 29.
int16_t DISK_AHEAD(const Mover& Player, const Placement& Disk, int16_t Dir) {
    switch (Dir) {
    case DirLeft: return Player.X - 13 == Disk.X && Player.Y == Disk.Y;
    case DirRight: return Player.X + 13 == Disk.X && Player.Y == Disk.Y;
    case DirUp: return Player.X == Disk.X && Player.Y - 11 == Disk.Y;
    case DirDown: return Player.X == Disk.X && Player.Y + 11 == Disk.Y;
    default: return 0;
    }
}

// Only picks a direction and returns 1 when the way is open; the monster is not moved here.
int16_t STEER_MONSTER(Mover& Monster, const uint8_t* Grid, int16_t MonsterIq) {
    if (MonsterIq == 1) {
        int16_t Remembered = Monster.Dir;
        if (Remembered == DirLeft || Remembered == DirRight) {
            Monster.Dir = static_cast<int16_t>(DirUp + pc::rand() % 2);
        } else if (Remembered == DirUp || Remembered == DirDown) {
            Monster.Dir = static_cast<int16_t>(pc::rand() % 2);
        }
        // Between cells a sideways turn counts as blocked, so the old direction returns and turns
        // happen only on boundaries.
        if (WALL_AHEAD(Grid, Monster.Dir, Monster.X, Monster.Y)) Monster.Dir = Remembered;
    }
    if (!WALL_AHEAD(Grid, Monster.Dir, Monster.X, Monster.Y)) return 1;
    // Walled in on all four sides: the monster stands for the frame.
    if (BOXED_IN(Grid, Monster.X, Monster.Y)) return 0;
    // Ends because BOXED_IN has just found an open direction, and the draw covers all four.
    do {
        Monster.Dir = static_cast<int16_t>(pc::rand() % 4);
    } while (WALL_AHEAD(Grid, Monster.Dir, Monster.X, Monster.Y));
    return 1;
}

void STEER_PLAYER(Mover& Player, int16_t& Wish, const uint8_t* Grid, int16_t WalkThroughWalls) {
    for (int16_t Dir = DirLeft; Dir <= DirDown; Dir++) {
        if (!KEY_FLAG(ArrowKey[Dir]) && Player.Dir != Dir && Wish != Dir) continue;
        // Wish keeps a turn asked for between cells, so it is tried on later calls after the key
        // is released. STEP_MOVER updates Player.Dir inside this loop, so one call can step right
        // onto a boundary and then up.
        if (Player.Dir != Dir) Wish = Dir;
        if (!WALL_AHEAD(Grid, Dir, Player.X, Player.Y) || WalkThroughWalls) {
            STEP_MOVER(Dir, Player, WalkThroughWalls);
        }
    }
}
