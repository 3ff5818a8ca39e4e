/*
 * Checks clipping, rectangle copies and sprite drawing on planes of 320 by 200 bytes, with Work
 * and Background in allocated buffers and Screen in the machine's video memory. Most tests paint
 * source and target with different byte values, call a routine and then look for where the
 * source's value landed. The fixture allocates new buffers and resets the clip rectangle before
 * each test, so a test may leave its planes painted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "buffers_fixture.h"
#include "resources/picture.h"

namespace {

constexpr uint8_t Clean = 7;
constexpr uint8_t Drawn = 9;

class Blit : public FrameBuffers {
  protected:
    // The columns of a row whose byte is Value: first and last, or -1 when none.
    static std::pair<int, int> Span(const uint8_t* Plane, int Row, uint8_t Value) {
        int First = -1, Last = -1;
        for (int X = 0; X < PlaneWidth; X++) {
            // First is set once while Last moves on with each match, so a row 7 9 7 9 searched for
            // 9 gives {1, 3}.
            if (Plane[Row * PlaneWidth + X] == Value) {
                if (First < 0) First = X;
                Last = X;
            }
        }
        return {First, Last};
    }
    static int RowsWith(const uint8_t* Plane, uint8_t Value) {
        int Rows = 0;
        // One matching byte is enough to count a row, and the spare bytes behind row 199 belong to
        // no row.
        for (int Y = 0; Y < PlaneHeight; Y++) Rows += Span(Plane, Y, Value).first >= 0;
        return Rows;
    }
};

TEST_F(Blit, FrameBuffersAreZeroedWithTwoSpareBytes) {
    // The OR is 0 only when both bytes are, and the loop runs to PlaneAllocation to take in the
    // spare bytes.
    for (int I = 0; I < PlaneAllocation; I++) ASSERT_EQ(Work[I] | Background[I], 0);
    for (int I = 0; I < 768; I++) ASSERT_EQ(Palette[I], 0);
    // The blitter must write to the same memory the fixture reads through Screen, or the checks of
    // presented pixels would look at the wrong bytes.
    EXPECT_EQ(Blitter.Screen, Screen);
}

// The clipped values count only where Inside is true; the zeros in the other rows are filler.
struct ClipCase {
    int16_t X, Y, W, H;
    bool Inside;
    int16_t ClippedX, ClippedY, ClippedW, ClippedH;
};

TEST_F(Blit, ClipBoxCutsEverySide) {
    const ClipCase Cases[] = {
        {20, 30, 15, 13, true, 20, 30, 15, 13},  {-3, 30, 15, 13, true, 0, 30, 12, 13},
        {20, -2, 15, 13, true, 20, 0, 15, 11},   {310, 30, 15, 13, true, 310, 30, 10, 13},
        {20, 195, 15, 13, true, 20, 195, 15, 5}, {-5, -5, 400, 300, true, 0, 0, 320, 200},
        {-15, 30, 15, 13, false, 0, 0, 0, 0},    {320, 30, 15, 13, false, 0, 0, 0, 0},
        {20, -13, 15, 13, false, 0, 0, 0, 0},    {20, 200, 15, 13, false, 0, 0, 0, 0},
    };
    for (const ClipCase& Case : Cases) {
        int16_t X = Case.X, Y = Case.Y, W = Case.W, H = Case.H;
        SCOPED_TRACE(testing::Message()
                     << Case.X << "," << Case.Y << "," << Case.W << "," << Case.H);
        // CLIP_BOX changes its arguments in place, hence the copies. A box at x -3, 15 wide,
        // becomes x 0, 12 wide; one at x -15 ends just before column 0 and is outside.
        ASSERT_EQ(CLIP_BOX(X, Y, W, H), Case.Inside);
        if (!Case.Inside) continue;
        EXPECT_EQ(X, Case.ClippedX);
        EXPECT_EQ(Y, Case.ClippedY);
        EXPECT_EQ(W, Case.ClippedW);
        EXPECT_EQ(H, Case.ClippedH);
    }
}

struct WordCase {
    int16_t X, W;
    int First, Last;
};

// Presents and restores copy whole words from the even column at or left of x.
TEST_F(Blit, RectCopiesAreWidenedToWords) {
    // A row copies W / 2 + 1 words: width 15 gives 8 words, columns 14 to 29, and width 16 gives
    // 9, columns 14 to 31. Width 0 still copies one word.
    const WordCase Cases[] = {
        {14, 15, 14, 29}, {15, 15, 14, 29}, {14, 16, 14, 31}, {15, 16, 14, 31},
        {20, 0, 20, 21},  {3, 1, 2, 3},     {15, 7, 14, 21},  {14, 40, 14, 55},
    };
    for (const WordCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << "x " << Case.X << " w " << Case.W);
        std::fill(Work, Work + PlaneBytes, Drawn);
        std::fill(Screen, Screen + PlaneBytes, Clean);
        PRESENT_RECT(Case.X, 20, Case.W, 13);
        EXPECT_EQ(Span(Screen, 20, Drawn), std::make_pair(Case.First, Case.Last));
        // Row 32 is the last one, 20 + 13 - 1; with the count of 13 below, no row outside the
        // rectangle was touched.
        EXPECT_EQ(Span(Screen, 32, Drawn), std::make_pair(Case.First, Case.Last));
        EXPECT_EQ(RowsWith(Screen, Drawn), 13);

        std::fill(Work, Work + PlaneBytes, Drawn);
        std::fill(Background, Background + PlaneBytes, Clean);
        RESTORE_RECT(Case.X, 20, Case.W, 13);
        EXPECT_EQ(Span(Work, 20, Clean), std::make_pair(Case.First, Case.Last));
        EXPECT_EQ(RowsWith(Work, Clean), 13);
    }
}

TEST_F(Blit, ClippedCopyAtTheLastPixelUsesTheSpareBytes) {
    std::fill(Work, Work + PlaneAllocation, Drawn);
    std::fill(Screen, Screen + PlaneAllocation, Clean);
    // The box is cut to 2 by 1, which still copies 2 / 2 + 1 = 2 words: 4 bytes from 199 * 320 +
    // 318 = 63998, the last two of them past the plane.
    PRESENT_RECT(318, 199, 10, 10);
    EXPECT_EQ(Screen[63997], Clean);
    EXPECT_EQ(Screen[63998], Drawn);
    EXPECT_EQ(Screen[63999], Drawn);
    EXPECT_EQ(Screen[64000], Drawn);
    EXPECT_EQ(Screen[64001], Drawn);
    EXPECT_EQ(RowsWith(Screen, Drawn), 1);
}

TEST_F(Blit, RectOutsideTheClipCopiesNothing) {
    std::fill(Work, Work + PlaneBytes, Drawn);
    PRESENT_RECT(-15, 20, 15, 13);
    PRESENT_RECT(320, 20, 15, 13);
    // A negative width copies nothing, unlike a width of 0, which copies one word.
    PRESENT_RECT(20, 20, -4, 13);
    EXPECT_EQ(RowsWith(Screen, Drawn), 0);
}

TEST_F(Blit, PresentChargesTheBytesItWritesToTheScreen) {
    uint64_t Before = Machine.clock();
    PRESENT_RECT(16, 0, 31, 100); // 16 words a row: 3,200 bytes
    EXPECT_EQ(Machine.clock() - Before, 3200 / pc::cost::VideoBytesPerClock);
    Before = Machine.clock();
    SHOW_ON_SCREEN(Background);
    EXPECT_EQ(Machine.clock() - Before, PlaneBytes / pc::cost::VideoBytesPerClock);
}

// A sprite with a transparent checkerboard of holes and every other byte value elsewhere,
// 80h and FFh among them.
std::vector<uint8_t> PatternedSprite(int Width = 15, int Height = 13) {
    std::vector<uint8_t> Sprite(size_t(Width) * Height);
    for (int Y = 0; Y < Height; Y++) {
        for (int X = 0; X < Width; X++) {
            // The remainder plus 1 stays within 1 to 255, so a 0 appears only where a hole is
            // meant.
            Sprite[Y * Width + X] = (X + Y) % 3 == 0 ? 0 : uint8_t((Y * Width + X) * 37 % 255 + 1);
        }
    }
    return Sprite;
}

// Every width, the figures' 15 and those of the font among them, on and across each edge,
// under a clipping rectangle asked for larger than the plane, which is cut to it.
TEST_F(Blit, SpritesAreClippedOnEverySideWithTransparentHoles) {
    SET_CLIP_RECT(0, 0, 400, 250);
    // At (-14, -12) just the sprite's last row can show, and widths up to 14 lie wholly outside.
    // At (319, 199) only the top-left pixel is on the plane, and that is a hole, so nothing may
    // change.
    const int16_t Positions[][2] = {{40, 50},  {-3, 50},   {40, -2},  {310, 50},
                                    {40, 195}, {-14, -12}, {319, 199}};
    for (int16_t Width : {1, 5, 7, 8, 9, 15, 16, 17, 24, 41}) {
        const std::vector<uint8_t> Sprite = PatternedSprite(Width, 13);
        for (const auto& Position : Positions) {
            const int16_t X = Position[0], Y = Position[1];
            SCOPED_TRACE(testing::Message() << Width << " wide at " << X << "," << Y);
            std::fill(Work, Work + PlaneAllocation, Clean);
            DRAW_SPRITE(Sprite.data(), X, Y, Width, 13);
            for (int PY = 0; PY < PlaneHeight; PY++) {
                for (int PX = 0; PX < PlaneWidth; PX++) {
                    // Each plane pixel is traced back to its sprite pixel, so a stray write
                    // anywhere on the plane fails too, such as a clipped row running on into the
                    // next.
                    int SX = PX - X, SY = PY - Y;
                    uint8_t Expected = Clean;
                    if (SX >= 0 && SX < Width && SY >= 0 && SY < 13 &&
                        Sprite[SY * Width + SX] != 0) {
                        Expected = Sprite[SY * Width + SX];
                    }
                    ASSERT_EQ(Work[PY * PlaneWidth + PX], Expected) << PX << "," << PY;
                }
            }
            // Sprites, unlike the word copies, must leave the spare bytes alone.
            EXPECT_EQ(Work[64000], Clean);
            EXPECT_EQ(Work[64001], Clean);
        }
    }
}

TEST_F(Blit, EmptySpritesChangeNothing) {
    const std::vector<uint8_t> Zeros(15 * 13, 0);
    const std::vector<uint8_t> Sprite = PatternedSprite();
    std::fill(Work, Work + PlaneBytes, Clean);
    // Three kinds of empty: every pixel transparent, no width, and a negative height.
    DRAW_SPRITE(Zeros.data(), 40, 50, 15, 13);
    DRAW_SPRITE(Sprite.data(), 40, 50, 0, 13);
    DRAW_SPRITE(Sprite.data(), 40, 50, 15, -1);
    EXPECT_EQ(RowsWith(Work, Clean), PlaneHeight);
    EXPECT_EQ(Span(Work, 50, Clean), std::make_pair(0, 319));
}

TEST_F(Blit, CaptureCopiesTheScreenIntoBothBuffers) {
    // Adding the row number makes each row start 193 higher than the last, modulo 256, so no two
    // of the 200 rows are alike and a copy shifted by whole rows would show.
    for (int I = 0; I < PlaneBytes; I++) Screen[I] = uint8_t(I * 7 + I / 320);
    CAPTURE_SCREEN();
    EXPECT_TRUE(std::equal(Screen, Screen + PlaneBytes, Background));
    EXPECT_TRUE(std::equal(Screen, Screen + PlaneBytes, Work));
}

} // namespace
