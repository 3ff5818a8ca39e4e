/*
 * Takes a game through START_GAME, START_SECTOR, PLAY_FRAME, END_SECTOR and END_GAME, in that
 * order, and checks the PlayState, the screen, the tone log and the free memory. PlayFixture
 * writes an archive with the wanted grid and gives the figures solid colours, so that one pixel
 * tells what is drawn there. Tests press keys by writing to SharedState.KeyTable and place
 * monsters by hand after the start. PLAY_FRAME returns 1 while the game goes on and 0 when the
 * last life is gone.
 */
#include "game/play.h"
#include "game/play_frame.h"

#include "game/movement.h"
#include "game_fixture.h"
#include "graphics/cells.h"
#include "pc/clocks.h"

namespace {

using namespace game_test;

// The man and monster colours match the figures below; the last two fill the background and text
// patterns in the archive.
constexpr uint8_t ManColour = 3, BadColour = 6, NormalColour = 8, HighlightColour = 9;

// A game started as PLAY_GAME starts it, on an archive whose "sector00" holds the grid, with
// every figure a solid 15 x 13 block.
struct PlayFixture : testing::Test {
    PlayFixture() {
        // The objects point into Animations, so the set holds views and the arrays must stay in
        // place as long as a game uses it.
        for (int I = 0; I < AniSetSize; I++) Set[I] = Animations[I].Object();
    }
    ~PlayFixture() override {
        // A test that ends the game itself clears Started; otherwise the sector and the game would
        // be ended twice. The sector goes before the game, and the machine in W is still alive
        // here.
        if (Started) {
            END_SECTOR(Play);
            END_GAME(Play);
        }
    }
    void START(const Grid& Cells, int16_t Iq = 0) {
        // The archive must be on disk before START_GAME and START_SECTOR, which load from it.
        // Resources not named here are zero bytes.
        Archive.write({{"sector00.are", MAP_BYTES(Cells)},
                       {"sector.bck", std::string(88, char(NormalColour))},
                       {"sector.set", std::string(88, char(HighlightColour))}});
        // The set, the palette and the monster IQ are the inputs a caller provides.
        Play.Set = Set;
        Play.Palette = Palette.data();
        Play.MonsterIq = Iq;
        START_GAME(Play);
        START_SECTOR(Play);
        Started = true;
    }
    uint8_t SCREEN(int X, int Y) const { return pc::video_memory()[Y * 320 + X]; }

    World W;
    ScratchArchive Archive;
    // The order is that of the set's indices: four entries of 6 frames for the man, four of 12 for
    // the monsters, then the single sets, with the font as the one of 63 frames.
    Animation Animations[AniSetSize] = {
        {6, ManColour},  {6, ManColour},  {6, ManColour},  {6, ManColour}, {12, BadColour},
        {12, BadColour}, {12, BadColour}, {12, BadColour}, {3, 4},         {4, 5},
        {2, 7},          {4, 10},         {63, 1, 5, 7},   {3, 11}};
    AniObject Set[AniSetSize];
    std::array<uint8_t, 768> Palette{};
    PlayState Play{};
    bool Started = false;
};

// Player and monster share one walled-in cell: neither can move.
const Grid Cell = MAKE_GRID({"", "#P", ""});

// The game's start: three lives, no score, sector 0, no cheats, the arrows forgotten; the
// sector's: its map placed, the flags of the last sector cleared, the score and the life
// icons shown, the palette faded in, the clock at 50.
TEST_F(PlayFixture, TheGameAndItsFirstSectorStartAsPlayGameStartsThem) {
    // Everything from here to the palette is set to a wrong value on purpose, so the zeros and
    // defaults checked later can only come from the start functions.
    SharedState.KeyTable[KeyLeft] = 0x80;
    SharedState.KeyTable[KeyPause] = 1;
    Play.Cheats = CheatState{1, 1, 1, 1};
    Play.Score = 99;
    Play.Lives = 0;
    Play.KeyTaken = Play.SectorDone = Play.ClockTaken = Play.LifeLost = 1;
    Play.ExitMessageShown = 1;
    Play.ExitMessageFrames = 77;
    FlashToggle = 1;
    Palette.fill(200);
    uint32_t Free = pc::coreleft();
    START(MAKE_GRID({"", "#..d.P.dK#", "#M.E.C.M.#"}));
    EXPECT_LT(pc::coreleft(), Free);
    EXPECT_EQ(Play.Lives, 3);
    EXPECT_EQ(Play.Score, 0);
    EXPECT_EQ(Play.Sector, 0);
    EXPECT_EQ(Play.Cheats.Immortal + Play.Cheats.NextSector + Play.Cheats.ClockStopped +
                  Play.Cheats.WalkThroughWalls,
              0);
    EXPECT_EQ(SharedState.KeyTable[KeyLeft] + SharedState.KeyTable[KeyPause], 0);
    EXPECT_EQ(Play.NormalPattern[87], NormalColour);
    EXPECT_EQ(Play.HighlightPattern[0], HighlightColour);

    // Index 22 + 5 is row 1, column 5, where the drawing has its P.
    EXPECT_EQ(Play.Grid[22 + 5], CELL_PLAYER);
    EXPECT_EQ(Play.Player.X, 5 * 14);
    EXPECT_EQ(Play.Player.Y, 12);
    EXPECT_EQ(Play.Player.Dir, DirLeft);
    // The wish starts out as left too, which is why the player in later tests walks left without a
    // key.
    EXPECT_EQ(Play.Wish, DirLeft);
    EXPECT_EQ(Play.DiskCount, 2);
    EXPECT_EQ(Play.MonsterCount, 2);
    EXPECT_EQ(Play.Key.X, 8 * 14);
    EXPECT_EQ(Play.Exit.Y, 24);
    EXPECT_EQ(Play.ClockItem.X, 5 * 14);
    // The flags and counters are not negative, so a sum of zero means that each one was cleared.
    EXPECT_EQ(Play.KeyTaken + Play.SectorDone + Play.ClockTaken + Play.LifeLost +
                  Play.ExitMessageShown + Play.ExitMessageFrames + FlashToggle,
              0);
    EXPECT_EQ(Play.Clock, ClockStart);
    // One pixel in each of the three life icons, which stand 16 pixels apart.
    for (int X : {270, 286, 302}) EXPECT_EQ(SCREEN(X, 184), ManColour) << X;
    EXPECT_EQ(Play.LifeIcons[2].X, 302);
    EXPECT_EQ(Play.Score, 0);
    EXPECT_EQ(W.Machine.vga.dac()[0][0], 0) << "the sector's palette, black here, faded in";
}

// A sector done, or skipped by the cheat, moves on to the next with the jingle; one left
// by Esc or the last life does not. Either way its grid goes back.
TEST_F(PlayFixture, EndingASectorMovesOnOnlyWhenItIsDone) {
    const struct { int16_t Done, Skip, Next; } Cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 1}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << "done " << Case.Done << ", skipped " << Case.Skip);
        START(Cell);
        // Measured after the start, so the rise seen below is memory that END_SECTOR itself gives
        // back.
        uint32_t Free = pc::coreleft();
        // Set after START, which clears both the sector flag and the cheats.
        Play.SectorDone = Case.Done;
        Play.Cheats.NextSector = Case.Skip;
        size_t Tones = W.Machine.speaker_log().size();
        uint64_t Before = W.Machine.clock();
        END_SECTOR(Play);
        EXPECT_GT(pc::coreleft(), Free);
        EXPECT_EQ(Play.Grid, nullptr);
        EXPECT_EQ(Play.Sector, Case.Next);
        EXPECT_EQ(Play.Cheats.NextSector, 0);
        double Ms = double(W.Machine.clock() - Before) * 1000 / pc::cost::ClocksPerSecond;
        if (Case.Next) {
            // 64 x 2 + 1 = 129 log entries.
            EXPECT_EQ(W.Machine.speaker_log().size() - Tones, 64u * 2 + 1) << "the jingle";
            EXPECT_GE(Ms, 768);
        } else {
            EXPECT_EQ(W.Machine.speaker_log().size(), Tones);
        }
        END_GAME(Play);
        Started = false;
    }
}

// The game's end fades out, clears Esc, gives back every block the start took and returns
// the score.
TEST_F(PlayFixture, EndingTheGameGivesEverythingBack) {
    Palette.fill(200);
    // Taken before the start, so the final comparison covers the sector's grid and the blocks of
    // the game together.
    uint32_t Free = pc::coreleft();
    START(Cell);
    // Has to follow START, which sets the score to 0.
    Play.Score = 17;
    SharedState.KeyTable[KeyEsc] = 0x80;
    END_SECTOR(Play);
    EXPECT_EQ(END_GAME(Play), 17);
    Started = false;
    EXPECT_EQ(pc::coreleft(), Free);
    EXPECT_EQ(SharedState.KeyTable[KeyEsc], 0);
    for (int Entry : {0, 100, 255}) EXPECT_EQ(W.Machine.vga.dac()[Entry][1], 0) << Entry;
}

struct FacingCase {
    // Touches is 1 when the contact must cost a life.
    int16_t Dir, Frame, Touches;
};

class MonsterFrames : public PlayFixture, public testing::WithParamInterface<FacingCase> {};

TEST_P(MonsterFrames, ContactUsesTheLeftFacingFrameOfTheSameIndexWrapped) {
    const FacingCase& Case = GetParam();
    // Left-facing: even frames empty, odd frames solid; every other direction solid.
    Animation Left(2, 0);
    // Same size as before, so the buffer stays where it is and the frame's pointer to it remains
    // valid.
    Left.Pixels[1].assign(15 * 13, BadColour);
    // Replaces the set's entry before the game starts with it.
    Set[AniBadLeft] = Left.Object();
    START(Cell);
    Play.MonsterCount = 1;
    // Placed on the player's own cell at 14, 12. The other directions are solid in every frame, so
    // a missing contact shows that the left-facing frame was consulted.
    Play.Monsters[0] = Mover{14, 12, Case.Frame, 0, 0, 0, 0, Case.Dir};
    ASSERT_EQ(PLAY_FRAME(Play), 1);
    EXPECT_EQ(Play.Lives, Case.Touches ? 2 : 3);
}

// The left-facing animation has two frames here: 11 % 2 and 3 % 2 give the solid frame 1, while 10
// % 2 and 0 give the empty frame 0.
INSTANTIATE_TEST_SUITE_P(Cases, MonsterFrames,
                         testing::Values(FacingCase{DirRight, 1, 1}, FacingCase{DirUp, 11, 1},
                                         FacingCase{DirDown, 0, 0}, FacingCase{DirRight, 10, 0},
                                         FacingCase{DirLeft, 3, 1}));

TEST_F(PlayFixture, LivesGoFromTheRightAndTheFourthEndsTheGame) {
    START(Cell);
    Play.MonsterCount = 1;
    // The player cannot leave the cell and the grid has no start cell for a monster, so the two
    // meet again in each frame below.
    Play.Monsters[0] = Mover{14, 12, 0, 0, 0, 0, 0, DirLeft};
    ASSERT_EQ(SCREEN(302, 184), ManColour);
    std::vector<std::array<uint8_t, 3>> Icons;
    for (int I = 0; I < 3; I++) {
        ASSERT_EQ(PLAY_FRAME(Play), 1);
        Icons.push_back({SCREEN(270, 184), SCREEN(286, 184), SCREEN(302, 184)});
        // Each lost life starts the clock afresh.
        EXPECT_EQ(Play.Clock, ClockStart);
    }
    using Row = std::array<uint8_t, 3>;
    EXPECT_EQ(Icons[0], (Row{ManColour, ManColour, 0}));
    EXPECT_EQ(Icons[1], (Row{ManColour, 0, 0}));
    EXPECT_EQ(Icons[2], (Row{0, 0, 0}));
    // Zero lives is still a playable state: the third loss leaves 0, and only the fourth, down to
    // -1, makes PLAY_FRAME return 0.
    EXPECT_EQ(PLAY_FRAME(Play), 0);
    EXPECT_EQ(Play.Lives, -1);
}

TEST_F(PlayFixture, ImmortalPlayerStillLosesALifeToTheClock) {
    START(Cell);
    Play.MonsterCount = 1;
    Play.Monsters[0] = Mover{14, 12, 0, 0, 0, 0, 0, DirLeft};
    Play.Cheats.Immortal = 1;
    Play.Clock = 0;
    // Two frames short of a clock step. The first frame changes nothing; the second completes the
    // step with the clock already at 0, and that costs the life.
    Play.ClockTickCount = FramesPerClockStep - 2;
    ASSERT_EQ(PLAY_FRAME(Play), 1);
    EXPECT_EQ(Play.Clock, 0);
    // The monster stands on the player, yet the cheat keeps all three lives. It covers contact
    // only, not the clock.
    EXPECT_EQ(Play.Lives, 3);
    uint64_t Before = W.Machine.main_clock();
    ASSERT_EQ(PLAY_FRAME(Play), 1);
    EXPECT_EQ(Play.Clock, ClockStart);
    EXPECT_EQ(Play.Lives, 2);
    EXPECT_EQ(Play.ClockTickCount, 0);
    EXPECT_GE(W.Machine.main_clock() - Before, pc::ms_to_clocks_floor(800)) << "the time-out sound";
}

TEST_F(PlayFixture, StoppedClockKeepsItsValue) {
    START(Cell);
    Play.Cheats.ClockStopped = 1;
    // Long enough for three steps. Once the cheat is off, the same number of frames lowers the
    // clock by exactly 3.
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
    // The player starts at x = 42. After one pixel it is at 41, and 41 / 14 = 2 is the column of
    // the nearer disk.
    START(MAKE_GRID({"", "#ddP#"}), Iq);
    // The player walks left from its start: the disk next to it is taken after one pixel.
    ASSERT_EQ(PLAY_FRAME(Play), 1);
    EXPECT_EQ(Play.Score, Points);
    // The taken disk becomes floor, so it cannot score again, while the farther one is still in
    // place.
    EXPECT_EQ(Play.Grid[22 + 2], CELL_FLOOR);
    EXPECT_EQ(Play.Grid[22 + 1], CELL_DISK);
    // 15 frames in all bring the player to x = 27, and 27 / 14 = 1 is the column of the second
    // disk.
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
        // The exit is 14 pixels from the start at one pixel a frame, so 20 is ample and stops a
        // loop that would not end.
        ASSERT_LT(++Frame, 20);
    }
    EXPECT_EQ(Play.Player.X, 14);
    // A pixel inside the message text on the top line; it reads 0 when the message is off.
    EXPECT_EQ(SCREEN(100, 1), HighlightColour);
    // Standing on the exit keeps it past 300 frames; stepping off then takes it away.
    for (int I = 0; I < 350; I++) ASSERT_EQ(PLAY_FRAME(Play), 1);
    EXPECT_EQ(Play.ExitMessageShown, 1);
    EXPECT_EQ(Play.Player.X, 14);
    SharedState.KeyTable[KeyRight] = 0x80;
    ASSERT_EQ(PLAY_FRAME(Play), 1);
    EXPECT_EQ(Play.ExitMessageShown, 0);
    EXPECT_EQ(SCREEN(100, 1), 0);
    // Reaching the exit without the key shows the message but does not finish the sector.
    EXPECT_EQ(Play.SectorDone, 0);
}

TEST_F(PlayFixture, ExitMessageGoesAfterExactly300Frames) {
    START(MAKE_GRID({"", "#EP.........#"}));
    while (!Play.ExitMessageShown) ASSERT_EQ(PLAY_FRAME(Play), 1);
    // Pressed as soon as the message is up, so the player walks off the exit and only the frame
    // count keeps the text.
    SharedState.KeyTable[KeyRight] = 0x80;
    // Starts at 1 for the frame that brought the message up.
    int Shown = 1;
    while (Play.ExitMessageShown) {
        ASSERT_EQ(PLAY_FRAME(Play), 1);
        Shown++;
        ASSERT_LT(Shown, 400);
    }
    EXPECT_EQ(Shown, 300);
}

// The rightmost column of the top line's text on the screen, or -1.
int TOP_LINE_END() {
    const uint8_t* Screen = pc::video_memory();
    int Right = -1;
    // Looks at rows 1 to 11 only, and a pixel counts by its colour alone, whatever drew it.
    for (int Y = 1; Y < 12; Y++)
        for (int X = 0; X < 320; X++)
            if (Screen[Y * 320 + X] == HighlightColour && X > Right) Right = X;
    return Right;
}

// While M is held the exit message is off and the music text names the state to come:
// "Music OFF" first, the longer, then "Music ON". On release the text goes and the exit
// message is back.
TEST_F(PlayFixture, MusicToggleNamesTheStateToComeAndPutsTheExitMessageBack) {
    START(MAKE_GRID({"", "#EP.........#"}));
    while (!Play.ExitMessageShown) ASSERT_EQ(PLAY_FRAME(Play), 1);
    const int ExitEnd = TOP_LINE_END();
    ASSERT_GT(ExitEnd, 120);
    // Readings taken while M is down, one per press. They must be stored, since the music text is
    // gone again when PLAY_FRAME returns.
    int HeldEnd[2] = {}, HeldExitPixel[2] = {}, HeldMuted[2] = {};
    for (int Press = 0; Press < 2; Press++) {
        SharedState.KeyTable[KeyM] = 0x80;
        uint64_t Down = W.Machine.clock();
        // PLAY_FRAME does not come back while M is held, so both the readings and the release have
        // to happen inside a yield.
        W.Host.OnYield = [&] {
            // The wait of a fifth of a second gives the text time to be drawn. Clearing the key at
            // the end makes this condition false, so each press is read once.
            if (SharedState.KeyTable[KeyM] &&
                W.Machine.clock() - Down > pc::cost::ClocksPerSecond / 5) {
                HeldEnd[Press] = TOP_LINE_END();
                HeldExitPixel[Press] = SCREEN(100, 1);
                HeldMuted[Press] = SharedState.MusicMuted;
                SharedState.KeyTable[KeyM] = 0;
            }
        };
        ASSERT_EQ(PLAY_FRAME(Play), 1);
        // The function refers to local variables of this test and would otherwise be called again
        // when the fixture ends the game, after they are gone.
        W.Host.OnYield = nullptr;
        EXPECT_EQ(TOP_LINE_END(), ExitEnd) << Press;
        EXPECT_EQ(SCREEN(100, 1), HighlightColour) << Press;
        EXPECT_EQ(FlashToggle, 1) << Press;
    }
    // The first press mutes the music and the second turns it back on; the state has already
    // changed while the key is still down.
    EXPECT_EQ(HeldMuted[0], 1);
    EXPECT_EQ(HeldMuted[1], 0);
    EXPECT_EQ(SharedState.MusicMuted, 0);
    EXPECT_EQ(HeldExitPixel[0], 0);
    EXPECT_EQ(HeldExitPixel[1], 0);
    EXPECT_GT(HeldEnd[1], 120);
    EXPECT_GT(HeldEnd[0], HeldEnd[1]) << "Music OFF is one letter longer than Music ON";
}

TEST_F(PlayFixture, ExitWithTheKeyEndsTheSector) {
    START(MAKE_GRID({"", "#EKP.#"}));
    int Frames = 0;
    while (!Play.SectorDone) {
        ASSERT_EQ(PLAY_FRAME(Play), 1);
        // The player passes the key and reaches the exit after 28 pixels, well inside 40 frames.
        ASSERT_LT(++Frames, 40);
    }
    EXPECT_EQ(Play.KeyTaken, 1);
    // A taken key is moved out of its cell to a fixed place at the height of the life icons.
    EXPECT_EQ(Play.Key.X, 152);
    EXPECT_EQ(Play.Key.Y, 184);
    EXPECT_EQ(Play.Player.X, 14);
    EXPECT_EQ(Play.ExitMessageShown, 0);
}

} // namespace
