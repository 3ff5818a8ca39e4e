#include "game/play.h"
#include "game/play_frame.h"

#include "game/movement.h"
#include "game_fixture.h"
#include "graphics/cells.h"

namespace {

using namespace game_test;

constexpr uint8_t ManColour = 3, BadColour = 6, NormalColour = 8, HighlightColour = 9;

// Frames of play on a grid in memory, with every figure a solid 15 x 13 block.
struct PlayFixture : testing::Test {
    PlayFixture() {
        for (int I = 0; I < AniSetSize; I++) Set[I] = Animations[I].Object();
        Normal.fill(NormalColour);
        Highlight.fill(HighlightColour);
        LastClockShown = 0;
    }
    void START(const Grid& Cells, int16_t Iq = 0) {
        Map = Cells;
        Play.Set = Set;
        Play.Palette = Palette.data();
        Play.MonsterIq = Iq;
        Play.Lives = StartLives;
        Play.NormalPattern = Normal.data();
        Play.HighlightPattern = Highlight.data();
        Play.Monsters = Monsters;
        Play.Disks = Disks;
        Play.PlayerList = PlayerList.data();
        Play.MonsterList = MonsterList.data();
        Play.Grid = Map.data();
        PLACE_OBJECTS(Map.data(), Play.Player, Monsters, Disks, Play.Key, Play.Exit, Play.ClockItem,
                      Play.DiskCount, Play.MonsterCount);
        for (int16_t I = 0; I < Play.Lives; I++) {
            Play.LifeIcons[I] = Placement{static_cast<int16_t>(270 + 16 * I), 184, 4};
            DRAW_CELL_SPRITE(Set[AniManRight].Frames[4].Pixels, Play.LifeIcons[I].X, 184);
            PRESENT_CELL(Play.LifeIcons[I].X, 184);
        }
        Play.Clock = ClockStart;
    }
    uint8_t SCREEN(int X, int Y) const { return pc::video_memory()[Y * 320 + X]; }

    World W;
    Animation Animations[AniSetSize] = {
        {6, ManColour},  {6, ManColour},  {6, ManColour},  {6, ManColour}, {12, BadColour},
        {12, BadColour}, {12, BadColour}, {12, BadColour}, {3, 4},         {4, 5},
        {2, 7},          {4, 10},         {63, 1, 5, 7},   {3, 11}};
    AniObject Set[AniSetSize];
    std::array<uint8_t, 88> Normal, Highlight;
    std::array<uint8_t, 768> Palette{};
    Grid Map;
    Mover Monsters[MaxMonsters]{};
    Placement Disks[MaxDisks]{};
    std::vector<uint16_t> PlayerList = std::vector<uint16_t>(OutlineCapacity);
    std::vector<uint16_t> MonsterList = std::vector<uint16_t>(OutlineCapacity);
    PlayState Play{};
};

// Player and monster share one walled-in cell: neither can move.
const Grid Cell = MAKE_GRID({"", "#P", ""});

struct FacingCase {
    int16_t Dir, Frame, Touches;
};

class MonsterFrames : public PlayFixture, public testing::WithParamInterface<FacingCase> {};

TEST_P(MonsterFrames, ContactUsesTheLeftFacingFrameOfTheSameIndexWrapped) {
    const FacingCase& Case = GetParam();
    // Left-facing: even frames empty, odd frames solid; every other direction solid.
    Animation Left(2, 0);
    Left.Pixels[1].assign(15 * 13, BadColour);
    Set[AniBadLeft] = Left.Object();
    START(Cell);
    Play.MonsterCount = 1;
    Monsters[0] = Mover{14, 12, Case.Frame, 0, 0, 0, 0, Case.Dir};
    ASSERT_EQ(PLAY_FRAME(Play), 1);
    EXPECT_EQ(Play.Lives, Case.Touches ? 2 : 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, MonsterFrames,
                         testing::Values(FacingCase{DirRight, 1, 1}, FacingCase{DirUp, 11, 1},
                                         FacingCase{DirDown, 0, 0}, FacingCase{DirRight, 10, 0},
                                         FacingCase{DirLeft, 3, 1}));

TEST_F(PlayFixture, LivesGoFromTheRightAndTheFourthEndsTheGame) {
    START(Cell);
    Play.MonsterCount = 1;
    Monsters[0] = Mover{14, 12, 0, 0, 0, 0, 0, DirLeft};
    ASSERT_EQ(SCREEN(302, 184), ManColour);
    std::vector<std::array<uint8_t, 3>> Icons;
    for (int I = 0; I < 3; I++) {
        ASSERT_EQ(PLAY_FRAME(Play), 1);
        Icons.push_back({SCREEN(270, 184), SCREEN(286, 184), SCREEN(302, 184)});
        EXPECT_EQ(Play.Clock, ClockStart);
    }
    using Row = std::array<uint8_t, 3>;
    EXPECT_EQ(Icons[0], (Row{ManColour, ManColour, 0}));
    EXPECT_EQ(Icons[1], (Row{ManColour, 0, 0}));
    EXPECT_EQ(Icons[2], (Row{0, 0, 0}));
    EXPECT_EQ(PLAY_FRAME(Play), 0);
    EXPECT_EQ(Play.Lives, -1);
}

TEST_F(PlayFixture, ImmortalPlayerStillLosesALifeToTheClock) {
    START(Cell);
    Play.MonsterCount = 1;
    Monsters[0] = Mover{14, 12, 0, 0, 0, 0, 0, DirLeft};
    Play.Cheats.Immortal = 1;
    Play.Clock = 0;
    Play.ClockTickCount = FramesPerClockStep - 2;
    ASSERT_EQ(PLAY_FRAME(Play), 1);
    EXPECT_EQ(Play.Clock, 0);
    EXPECT_EQ(Play.Lives, 3);
    uint64_t Before = W.Machine.main_clock();
    ASSERT_EQ(PLAY_FRAME(Play), 1);
    EXPECT_EQ(Play.Clock, ClockStart);
    EXPECT_EQ(Play.Lives, 2);
    EXPECT_EQ(Play.ClockTickCount, 0);
    EXPECT_GE(W.Machine.main_clock() - Before, 800 * pc::cost::ClocksPerSecond / 1000)
        << "the time-out sound";
}

TEST_F(PlayFixture, StoppedClockKeepsItsValue) {
    START(Cell);
    Play.Cheats.ClockStopped = 1;
    for (int I = 0; I < 3 * FramesPerClockStep; I++) ASSERT_EQ(PLAY_FRAME(Play), 1);
    EXPECT_EQ(Play.Clock, ClockStart);
    Play.Cheats.ClockStopped = 0;
    for (int I = 0; I < 3 * FramesPerClockStep; I++) ASSERT_EQ(PLAY_FRAME(Play), 1);
    EXPECT_EQ(Play.Clock, ClockStart - 3);
}

class DiskScore : public PlayFixture,
                  public testing::WithParamInterface<std::pair<int16_t, int16_t>> {};

TEST_P(DiskScore, DependsOnMonsterIq) {
    auto [Iq, Points] = GetParam();
    START(MAKE_GRID({"", "#ddP#"}), Iq);
    // The player walks left from its start: the disk next to it is taken after one pixel.
    ASSERT_EQ(PLAY_FRAME(Play), 1);
    EXPECT_EQ(Play.Score, Points);
    EXPECT_EQ(Map[22 + 2], CELL_FLOOR);
    EXPECT_EQ(Map[22 + 1], CELL_DISK);
    for (int I = 0; I < 14; I++) ASSERT_EQ(PLAY_FRAME(Play), 1);
    EXPECT_EQ(Play.Score, 2 * Points);
}

INSTANTIATE_TEST_SUITE_P(Iq, DiskScore,
                         testing::Values(std::pair<int16_t, int16_t>{0, 1},
                                         std::pair<int16_t, int16_t>{1, 2}));

TEST_F(PlayFixture, ExitMessageStays300FramesAndWhileOnTheExit) {
    START(MAKE_GRID({"", "#EP.........#"}));
    int Frame = 0;
    while (!Play.ExitMessageShown) {
        ASSERT_EQ(PLAY_FRAME(Play), 1);
        ASSERT_LT(++Frame, 20);
    }
    EXPECT_EQ(Play.Player.X, 14);
    EXPECT_EQ(SCREEN(100, 1), HighlightColour);
    // Standing on the exit keeps it past 300 frames; stepping off then takes it away.
    for (int I = 0; I < 350; I++) ASSERT_EQ(PLAY_FRAME(Play), 1);
    EXPECT_EQ(Play.ExitMessageShown, 1);
    EXPECT_EQ(Play.Player.X, 14);
    SharedState.KeyTable[KeyRight] = 0x80;
    ASSERT_EQ(PLAY_FRAME(Play), 1);
    EXPECT_EQ(Play.ExitMessageShown, 0);
    EXPECT_EQ(SCREEN(100, 1), 0);
    EXPECT_EQ(Play.SectorDone, 0);
}

TEST_F(PlayFixture, ExitMessageGoesAfterExactly300Frames) {
    START(MAKE_GRID({"", "#EP.........#"}));
    while (!Play.ExitMessageShown) ASSERT_EQ(PLAY_FRAME(Play), 1);
    SharedState.KeyTable[KeyRight] = 0x80;
    int Shown = 1;
    while (Play.ExitMessageShown) {
        ASSERT_EQ(PLAY_FRAME(Play), 1);
        Shown++;
        ASSERT_LT(Shown, 400);
    }
    EXPECT_EQ(Shown, 300);
}

TEST_F(PlayFixture, ExitWithTheKeyEndsTheSector) {
    START(MAKE_GRID({"", "#EKP.#"}));
    int Frames = 0;
    while (!Play.SectorDone) {
        ASSERT_EQ(PLAY_FRAME(Play), 1);
        ASSERT_LT(++Frames, 40);
    }
    EXPECT_EQ(Play.KeyTaken, 1);
    EXPECT_EQ(Play.Key.X, 152);
    EXPECT_EQ(Play.Key.Y, 184);
    EXPECT_EQ(Play.Player.X, 14);
    EXPECT_EQ(Play.ExitMessageShown, 0);
}

} // namespace
