/*
 * Checks the rules that move the player and the monsters over a grid of cells 14 pixels wide and
 * 12 high. A frame clears the move box, picks a direction the walls allow and steps one pixel; the
 * box adds up the steps since it was cleared, so clearing has to come first. STEER_PLAYER does its
 * own stepping and remembers a wished direction across frames. STEER_MONSTER only chooses a
 * direction and returns whether to step, leaving the move to STEP_MOVER. Monsters choose at
 * random, so their tests fix the seed.
 */
#include "game/movement.h"

#include "game_fixture.h"

namespace {

using namespace game_test;

// A corridor along row 1 from column 1 to 20, with a side passage down at column 4.
const Grid Corridor = MAKE_GRID({
    "######################",
    "#....................#",
    "#.##.#################",
    "#.##.#################",
});

struct WallCase {
    const char* What;
    int16_t Dir, X, Y, Blocked;
};

class WallAhead : public testing::TestWithParam<WallCase> {};

TEST_P(WallAhead, FollowsCellsAndAlignment) {
    const WallCase& Case = GetParam();
    EXPECT_EQ(WALL_AHEAD(Corridor.data(), Case.Dir, Case.X, Case.Y), Case.Blocked) << Case.What;
}

// x 33 is 5 pixels into column 2, and up or down needs x to be a multiple of 14. That is why x 57
// is blocked although the passage of column 4, at x 56, lies just one pixel off. To the right, x
// 280 is column 20 with wall behind it, while at 279 there is still one pixel to go.
INSTANTIATE_TEST_SUITE_P(Cases, WallAhead,
                         testing::Values(
                             // Between columns 2 and 3 of row 1: the cells decide left and right.
                             WallCase{"between columns, left", DirLeft, 33, 12, 0},
                             WallCase{"between columns, right", DirRight, 33, 12, 0},
                             WallCase{"between columns, up", DirUp, 33, 12, 1},
                             WallCase{"between columns, down over a floor cell", DirDown, 57, 12,
                                      1},
                             WallCase{"left of column 1 is the outer wall", DirLeft, 14, 12, 1},
                             WallCase{"row 0 is wall", DirUp, 14, 12, 1},
                             WallCase{"the passage below column 1", DirDown, 14, 12, 0},
                             WallCase{"below column 2 is wall", DirDown, 28, 12, 1},
                             WallCase{"end of the corridor", DirRight, 280, 12, 1},
                             WallCase{"one pixel before the end", DirRight, 279, 12, 0},
                             // Between rows 1 and 2 of column 1: the cells decide up and down.
                             WallCase{"between rows, up", DirUp, 14, 15, 0},
                             WallCase{"between rows, down", DirDown, 14, 15, 0},
                             WallCase{"between rows, left", DirLeft, 14, 15, 1},
                             WallCase{"between rows, right", DirRight, 14, 15, 1},
                             WallCase{"no direction is never blocked", 7, 14, 12, 0}));

TEST(WallAhead, CellsOutsideTheGridAreWall) {
    Grid Open;
    Open.fill(CELL_FLOOR);
    EXPECT_EQ(WALL_AHEAD(Open.data(), DirLeft, 0, 0), 1);
    EXPECT_EQ(WALL_AHEAD(Open.data(), DirUp, 0, 0), 1);
    EXPECT_EQ(WALL_AHEAD(Open.data(), DirRight, 0, 0), 0);
    EXPECT_EQ(WALL_AHEAD(Open.data(), DirDown, 0, 0), 0);
    // 294 is 21 * 14 and 180 is 15 * 12, the last column and row, so the next cell right or down
    // is outside the grid.
    EXPECT_EQ(WALL_AHEAD(Open.data(), DirRight, 294, 180), 1);
    EXPECT_EQ(WALL_AHEAD(Open.data(), DirDown, 294, 180), 1);
    EXPECT_EQ(WALL_AHEAD(Open.data(), DirLeft, 294, 180), 0);
}

struct StepCase {
    int16_t Dir, X, Y, Clamp;
    Mover After; // x, y, frame, box dx, box dy, grow w, grow h, direction
};

class StepMover : public testing::TestWithParam<StepCase> {};

TEST_P(StepMover, MovesOnePixelAndRecordsTheBox) {
    const StepCase& Case = GetParam();
    // Starting with direction up shows that a step in another direction stores it, and frame 3
    // shows that stepping leaves the animation alone.
    Mover Figure{Case.X, Case.Y, 3, 0, 0, 0, 0, DirUp};
    STEP_MOVER(Case.Dir, Figure, Case.Clamp);
    const Mover& E = Case.After;
    EXPECT_EQ(Figure.X, E.X);
    EXPECT_EQ(Figure.Y, E.Y);
    EXPECT_EQ(Figure.Frame, 3);
    EXPECT_EQ(Figure.BoxDx, E.BoxDx);
    EXPECT_EQ(Figure.BoxDy, E.BoxDy);
    EXPECT_EQ(Figure.GrowW, E.GrowW);
    EXPECT_EQ(Figure.GrowH, E.GrowH);
    EXPECT_EQ(Figure.Dir, E.Dir);
}

// A step right or down sets the box offset to -1, so the box still begins at the old position; a
// step left or up only needs the growth. The clamp holds x within 14 to 280 and y within 12 to
// 168, yet the box and direction are recorded even when the figure stays put. An unknown direction
// such as 9 is stored without any move.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepMover,
    testing::Values(StepCase{DirRight, 100, 50, 0, {101, 50, 3, -1, 0, 1, 0, 1}},
                    StepCase{DirLeft, 100, 50, 0, {99, 50, 3, 0, 0, 1, 0, 0}},
                    StepCase{DirUp, 100, 50, 0, {100, 49, 3, 0, 0, 0, 1, 2}},
                    StepCase{DirDown, 100, 50, 0, {100, 51, 3, 0, -1, 0, 1, 3}},
                    StepCase{DirLeft, 14, 50, 1, {14, 50, 3, 0, 0, 1, 0, 0}},
                    StepCase{DirLeft, 14, 50, 0, {13, 50, 3, 0, 0, 1, 0, 0}},
                    StepCase{DirRight, 280, 50, 1, {280, 50, 3, -1, 0, 1, 0, 1}},
                    StepCase{DirUp, 100, 12, 1, {100, 12, 3, 0, 0, 0, 1, 2}},
                    StepCase{DirDown, 100, 168, 1, {100, 168, 3, 0, -1, 0, 1, 3}},
                    StepCase{9, 100, 50, 0, {100, 50, 3, 0, 0, 0, 0, 9}}));

TEST(StepMover, TwoStepsInOneFrameGrowBothWaysUntilCleared) {
    Mover Figure{100, 50, 0, 0, 0, 0, 0, 0};
    // The steps go from (100, 50) to (101, 51), and each contributes its own axis, so the second
    // must not overwrite what the first recorded.
    STEP_MOVER(DirRight, Figure, 0);
    STEP_MOVER(DirDown, Figure, 0);
    EXPECT_EQ(Figure.BoxDx, -1);
    EXPECT_EQ(Figure.BoxDy, -1);
    EXPECT_EQ(Figure.GrowW, 1);
    EXPECT_EQ(Figure.GrowH, 1);
    CLEAR_MOVE_BOX(Figure);
    // The combined value is 0 only if all four fields are 0.
    EXPECT_EQ(Figure.BoxDx | Figure.BoxDy | Figure.GrowW | Figure.GrowH, 0);
    EXPECT_EQ(Figure.X, 101);
    EXPECT_EQ(Figure.Y, 51);
}

struct DiskCase {
    int16_t PlayerX, PlayerY, Dir, DiskX, DiskY, Ahead;
};

class DiskAhead : public testing::TestWithParam<DiskCase> {};

TEST_P(DiskAhead, OnlyJustAheadInTheDirection) {
    const DiskCase& Case = GetParam();
    Mover Player{Case.PlayerX, Case.PlayerY, 0, 0, 0, 0, 0, Case.Dir};
    Placement Disk{Case.DiskX, Case.DiskY, 0};
    EXPECT_EQ(DISK_AHEAD(Player, Disk, Case.Dir), Case.Ahead);
}

// Ahead means overlapping by exactly one pixel in the direction of travel and being level on the
// other axis. Sideways that is a distance of 13, as from 57 to 70, and up or down it is 11, as
// from 35 to 24. At x 56 the figure only borders the disk and the answer is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiskAhead,
    testing::Values(DiskCase{57, 24, DirRight, 70, 24, 1}, DiskCase{57, 24, DirLeft, 70, 24, 0},
                    DiskCase{56, 24, DirRight, 70, 24, 0}, DiskCase{83, 24, DirLeft, 70, 24, 1},
                    DiskCase{70, 35, DirUp, 70, 24, 1}, DiskCase{70, 13, DirDown, 70, 24, 1},
                    DiskCase{70, 13, DirUp, 70, 24, 0}, DiskCase{57, 25, DirRight, 70, 24, 0},
                    DiskCase{57, 24, 5, 70, 24, 0}));

TEST(SamePlace, ComparesPositionsOnly) {
    Placement Key{28, 12, 4};
    // The third value differs here, 4 against 0, and the places still match. In the next check it
    // is equal but x is off by one.
    EXPECT_EQ(SAME_PLACE(Key, Mover{28, 12, 0, 0, 0, 0, 0, 2}), 1);
    EXPECT_EQ(SAME_PLACE(Key, Mover{29, 12, 4, 0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(SAME_PLACE(Key, Placement{28, 13, 4}), 0);
}

// Steps the player one frame, as the play loop does.
struct PlayerFixture : testing::Test {
    void FRAME() {
        // Steering adds its steps to the box, so clearing it afterwards would lose them.
        CLEAR_MOVE_BOX(Player);
        STEER_PLAYER(Player, Wish, Corridor.data(), Walls);
    }
    void HOLD(Key Entry, bool Down) { SharedState.KeyTable[Entry] = Down ? 0x80 : 0; }
    World W;
    // x 33 lies between columns 2 and 3, so a turn up or down is not possible straight away.
    Mover Player{33, 12, 0, 0, 0, 0, 0, DirRight};
    int16_t Wish = DirRight;
    int16_t Walls = 0;
};

TEST_F(PlayerFixture, RunsOnWithoutKeysUntilAWallStopsIt) {
    // The wall is 280 - 33 = 247 steps away; the remaining frames show that the player stays
    // there.
    for (int I = 0; I < 400; I++) FRAME();
    EXPECT_EQ(Player.X, 280);
    EXPECT_EQ(Player.Y, 12);
    EXPECT_EQ(Player.Dir, DirRight);
}

TEST_F(PlayerFixture, WishIsTakenAtTheFirstOpenBoundary) {
    HOLD(KeyDown, true);
    FRAME();
    // The key is down for one frame only, so the later turn depends on the stored wish.
    HOLD(KeyDown, false);
    EXPECT_EQ(Wish, DirDown);
    EXPECT_EQ(Player.X, 34);
    EXPECT_EQ(Player.Y, 12);
    // Column 4 (x 56) has the only passage down; the player keeps running right until then
    // and turns in the very frame it gets there.
    while (Player.X < 55) {
        FRAME();
        ASSERT_EQ(Player.Y, 12);
    }
    // This frame makes two steps: right from 55 to 56, where the passage opens, then down to y 13.
    // That is why both growth fields are set.
    FRAME();
    EXPECT_EQ(Player.X, 56);
    EXPECT_EQ(Player.Y, 13);
    EXPECT_EQ(Player.Dir, DirDown);
    EXPECT_EQ(Player.GrowW, 1);
    EXPECT_EQ(Player.GrowH, 1);
    FRAME();
    EXPECT_EQ(Player.X, 56);
    EXPECT_EQ(Player.Y, 14);
}

TEST_F(PlayerFixture, OppositeKeyTurnsBackAtOnce) {
    // Turning back needs no column boundary, because left and right depend on the cells alone.
    HOLD(KeyLeft, true);
    FRAME();
    EXPECT_EQ(Player.X, 32);
    EXPECT_EQ(Player.Dir, DirLeft);
    EXPECT_EQ(Wish, DirLeft);
}

TEST_F(PlayerFixture, WalkingThroughWallsTakesEveryDirectionAtOnce) {
    HOLD(KeyUp, true);
    FRAME();
    EXPECT_EQ(Player.Y, 12) << "without the cheat, up is closed between columns";
    Walls = 1;
    FRAME();
    EXPECT_EQ(Player.Y, 12) << "the clamp keeps the player below the outer ring";
    EXPECT_EQ(Player.Dir, DirUp);
    HOLD(KeyUp, false);
    HOLD(KeyDown, true);
    // The player stands at x 34, off any column boundary and above wall. Two frames therefore take
    // it from y 12 to 14 only because the cheat is on.
    FRAME();
    FRAME();
    EXPECT_EQ(Player.Y, 14);
}

// Runs a monster from the start of the corridor, heading right, for a number of frames.
Mover RUN_MONSTER(int16_t Iq, unsigned Seed, int Frames, const Grid& Cells = Corridor) {
    // The same seed gives the same choices, so a failing seed can be run again.
    pc::srand(Seed);
    Mover Monster{28, 12, 0, 0, 0, 0, 0, DirRight};
    for (int I = 0; I < Frames; I++) {
        CLEAR_MOVE_BOX(Monster);
        // A result of 0 means there is no open way, and the monster must then stay where it is for
        // this frame.
        if (STEER_MONSTER(Monster, Cells.data(), Iq)) STEP_MOVER(Monster.Dir, Monster, 0);
    }
    return Monster;
}

TEST(SteerMonster, Iq0RunsStraightPastSidePassages) {
    World W;
    for (unsigned Seed = 1; Seed <= 20; Seed++) {
        Mover Monster = RUN_MONSTER(0, Seed, 40);
        // 28 + 40 = 68, so the monster has passed the opening at x 56 without turning and without
        // losing a frame.
        EXPECT_EQ(Monster.X, 68) << "seed " << Seed;
        EXPECT_EQ(Monster.Y, 12) << "seed " << Seed;
    }
}

TEST(SteerMonster, Iq100TakesSidePassagesAboutHalfTheTime) {
    World W;
    int Turned = 0;
    for (unsigned Seed = 1; Seed <= 40; Seed++) {
        Mover Monster = RUN_MONSTER(1, Seed, 40);
        // The monster reaches x 56 after 28 frames, which leaves 12 to show a turn. Any other end
        // must still be in the corridor.
        if (Monster.X == 56 && Monster.Y > 12)
            Turned++;
        else
            EXPECT_EQ(Monster.Y, 12) << "seed " << Seed;
    }
    // Half of 40 seeds would be 20; the wide limits leave room for chance.
    EXPECT_GT(Turned, 8);
    EXPECT_LT(Turned, 32);
}

TEST(SteerMonster, DeadEndTurnsBackOnArrival) {
    World W;
    for (int16_t Iq : {0, 1}) {
        pc::srand(5);
        Mover Monster{270, 12, 0, 0, 0, 0, 0, DirRight};
        std::vector<int16_t> Xs;
        for (int I = 0; I < 14; I++) {
            if (STEER_MONSTER(Monster, Corridor.data(), Iq)) STEP_MOVER(Monster.Dir, Monster, 0);
            Xs.push_back(Monster.X);
        }
        // 280 appears once, so the turn costs no standing frame: the next frame already steps back
        // to 279.
        std::vector<int16_t> Expected = {271, 272, 273, 274, 275, 276, 277,
                                         278, 279, 280, 279, 278, 277, 276};
        EXPECT_EQ(Xs, Expected) << "IQ " << Iq;
    }
}

TEST(SteerMonster, WalledInOnAllSidesStandsForTheFrame) {
    World W;
    // One floor cell at column 1 of row 1, with wall on all four sides.
    Grid Cell = MAKE_GRID({"", "#.#"});
    Mover Monster{14, 12, 0, 0, 0, 0, 0, DirLeft};
    for (int16_t Iq : {0, 1}) {
        EXPECT_EQ(STEER_MONSTER(Monster, Cell.data(), Iq), 0);
        EXPECT_EQ(Monster.X, 14);
        EXPECT_EQ(Monster.Y, 12);
    }
    // The same monster in the corridor moves again, so standing still left nothing behind that
    // would hold it.
    EXPECT_EQ(STEER_MONSTER(Monster, Corridor.data(), 0), 1);
    // Left and up are closed at this spot, so the chosen direction has to be right or down.
    EXPECT_EQ(WALL_AHEAD(Corridor.data(), Monster.Dir, 14, 12), 0);
}

} // namespace
