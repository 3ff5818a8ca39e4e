/*
 * Checks contact in two layers: BUILD_OUTLINE turns a frame into a list of screen offsets, and
 * CHECK_MONSTER_CONTACT reports 1 when the player and a monster share an outline point. Frames are
 * drawn as text or filled with one colour, so that the expected offsets can be worked out by hand.
 * ContactFixture owns the list buffers and a World, whose machine logs the tones and keeps the
 * picture that the death sequence leaves behind.
 */
#include "game/contact.h"

#include <cmath>

#include "game_fixture.h"
#include "pc/clocks.h"

namespace {

using namespace game_test;

// A 15 x 13 frame drawn as text, '#' for a pixel of colour 5.
struct Picture {
    // Missing rows and the ends of short rows stay 0, which is transparent. The row count is not
    // checked, so a picture may have at most 13 rows.
    explicit Picture(std::initializer_list<const char*> Rows) : Pixels(15 * 13, 0) {
        int R = 0;
        for (const char* Row : Rows) {
            for (int C = 0; C < 15 && Row[C]; C++) Pixels[R * 15 + C] = Row[C] == '#' ? 5 : 0;
            R++;
        }
    }
    // The frame points into Pixels, so the picture must outlive each frame taken from it.
    AniFrame Frame() { return AniFrame{15, 13, Pixels.data()}; }
    std::vector<uint8_t> Pixels;
};

uint16_t AT(int X, int Y) {
    return static_cast<uint16_t>(Y * 320 + X);
}

std::vector<uint16_t> OUTLINE(AniFrame Frame, int16_t X, int16_t Y) {
    // One element more than the capacity, filled with a marker; if the marker changes, the builder
    // has written past its list.
    std::vector<uint16_t> List(OutlineCapacity + 1, 0xBEEF);
    int16_t Count = BUILD_OUTLINE(Frame, X, Y, List.data());
    EXPECT_EQ(List[OutlineCapacity], 0xBEEF) << "written past the list";
    List.resize(Count);
    return List;
}

TEST(BuildOutline, SolidBoxHasTopBottomAndBothEnds) {
    Animation Solid(1, 7);
    std::vector<uint16_t> List = OUTLINE(Solid.Frames[0], 100, 50);
    // The first and last rows list all 15 pixels, the 11 rows between them only both ends: 15 + 22
    // + 15 = 52. Row 1 thus starts at index 15 and row 12 at index 37.
    ASSERT_EQ(List.size(), 52u);
    EXPECT_EQ(List[0], AT(100, 50));
    EXPECT_EQ(List[14], AT(114, 50));
    EXPECT_EQ(List[15], AT(100, 51));
    EXPECT_EQ(List[16], AT(114, 51));
    EXPECT_EQ(List[36], AT(114, 61));
    EXPECT_EQ(List[37], AT(100, 62));
    EXPECT_EQ(List[51], AT(114, 62));
}

TEST(BuildOutline, RunsInTheMiddleRows) {
    Picture Runs(
        {"", "", "", "       #", "          #####", "##  ##", "", "", "", "", "", "", "      #"});
    // In a middle row each run gives its first and last pixel, so the lone pixel at 7, 3 appears
    // twice. In the last row each pixel is listed once, as 6, 12 shows.
    std::vector<uint16_t> Expected = {AT(7, 3), AT(7, 3), AT(10, 4), AT(14, 4), AT(0, 5),
                                      AT(1, 5), AT(4, 5), AT(5, 5),  AT(6, 12)};
    EXPECT_EQ(OUTLINE(Runs.Frame(), 0, 0), Expected);
}

TEST(BuildOutline, EmptyFrameAndSmallFrame) {
    Animation Empty(1, 0);
    EXPECT_TRUE(OUTLINE(Empty.Frames[0], 10, 10).empty());
    // A frame smaller than the box is read as transparent past its own pixels.
    Animation Small(1, 3, 3, 3);
    EXPECT_EQ(OUTLINE(Small.Frames[0], 0, 0).size(), 9u);
}

TEST(BuildOutline, WorstCaseFillsTheListExactly) {
    const char* Full = "###############";
    const char* Dots = "# # # # # # # #";
    // Eight separate pixels are the most runs a row of 15 can hold, and each counts twice: 15 + 11
    // x 16 + 15 = 206 entries.
    Picture Worst({Full, Dots, Dots, Dots, Dots, Dots, Dots, Dots, Dots, Dots, Dots, Dots, Full});
    EXPECT_EQ(OUTLINE(Worst.Frame(), 0, 0).size(), size_t(OutlineCapacity));
}

// A vertical bar for the player and a horizontal bar for the monster.
struct ContactFixture : testing::Test {
    Mover AT_PLACE(int16_t X, int16_t Y, int16_t Dir = DirLeft, int16_t Frame = 0) {
        return Mover{X, Y, Frame, 0, 0, 0, 0, Dir};
    }
    int16_t CHECK(const Mover& Player, std::vector<Mover> Monsters) {
        return CHECK_MONSTER_CONTACT(PlayerList.data(), MonsterList.data(),
                                     static_cast<int16_t>(Monsters.size()), Bar.Frame(), Player,
                                     MonsterAnimation, Monsters.data(), Death.Object());
    }
    World W;
    Picture Bar{{"       #", "       #", "       #", "       #", "       #", "       #", "       #",
                 "       #", "       #", "       #", "       #", "       #", "       #"}};
    Picture Across{{"", "", "", "", "", "", "###############"}};
    Picture Blank{{""}};
    // Points into Blank and Across, which is why both are declared before it. Frame 0 is empty and
    // frame 1 has the bar.
    AniFrame MonsterFrames[2] = {Blank.Frame(), Across.Frame()};
    AniObject MonsterAnimation{MonsterFrames, 2};
    Animation Death{3, 4};
    std::vector<uint16_t> PlayerList = std::vector<uint16_t>(OutlineCapacity);
    std::vector<uint16_t> MonsterList = std::vector<uint16_t>(OutlineCapacity);
};

TEST_F(ContactFixture, OutlinesDecideNotAreas) {
    Mover Player = AT_PLACE(100, 100);
    EXPECT_EQ(CHECK(Player, {AT_PLACE(200, 100, DirLeft, 1)}), 0) << "boxes apart";
    // The bars cross at 107, 106. The player's list has that point, but the monster's row lists
    // only its ends, 100 and 114, so the lists have nothing in common.
    EXPECT_EQ(CHECK(Player, {AT_PLACE(100, 100, DirLeft, 1)}), 0)
        << "the bars cross in their interiors only";
    EXPECT_EQ(CHECK(Player, {AT_PLACE(100, 100, DirLeft, 0)}), 0) << "an empty frame";
    EXPECT_TRUE(W.Machine.speaker_log().empty());
}

TEST_F(ContactFixture, EdgeOnEdgeTouchesAndPlaysTheDeath) {
    Mover Player = AT_PLACE(100, 100);
    // The monster's right end lands on the player's bar; a monster facing down with frame
    // index 3 uses frame 1 of the left-facing animation, wrapped.
    uint64_t Start = W.Machine.main_clock();
    // The first monster is far off and must not end the search. The second has its right end at 93
    // + 14 = 107, the column of the player's bar, and its frame 3 wraps to 3 % 2 = 1.
    EXPECT_EQ(CHECK(Player, {AT_PLACE(200, 10), AT_PLACE(93, 100, DirDown, 3)}), 1);
    const std::vector<pc::SpeakerEvent>& Log = W.Machine.speaker_log();
    std::vector<double> Heard;
    for (const pc::SpeakerEvent& Event : Log) Heard.push_back(Event.hertz);
    std::vector<double> Expected;
    for (int Round = 0; Round < 2; Round++) {
        for (int K = 1; K <= 3; K++) {
            // Each step is a high and a low tone, each followed by silence: 1010, 0, 105, 0 for K
            // = 1. Two rounds of three steps give 24 entries.
            Expected.insert(Expected.end(), {1000.0 + 10 * K, 0, 100.0 + 5 * K, 0});
        }
    }
    ASSERT_EQ(Heard.size(), Expected.size());
    // The timer divides its clock by a whole number, so a tone only comes close to the frequency
    // asked for.
    for (size_t I = 0; I < Heard.size(); I++) EXPECT_NEAR(Heard[I], Expected[I], 1.0) << I;
    EXPECT_GE(W.Machine.main_clock() - Start, pc::ms_to_clocks_floor(6 * 35));
    // The monster and the last death frame are on the screen; the work buffer is clean.
    const uint8_t* Screen = pc::video_memory();
    // 93, 106 is the left end of the monster's bar in the picture colour; 100, 100 is the corner
    // of the solid death frame.
    EXPECT_EQ(Screen[106 * 320 + 93], 5);
    EXPECT_EQ(Screen[100 * 320 + 100], 4);
    EXPECT_EQ(W.Work[100 * 320 + 100], 0);
}

} // namespace
