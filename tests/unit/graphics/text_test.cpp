/*
 * Checks that text is turned into glyphs, coloured, drawn, erased and measured, and that the
 * score, clock, flashing messages and a mover's box reach the right planes. DRAW_TEXT picks a font
 * frame for each character, writes the pattern's colours into that frame's own pixels, draws to
 * Work and returns the text's width. The font is therefore changed by drawing, and later draws in
 * a test see the coloured pixels. SetUp builds a new font and pattern for each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "buffers_fixture.h"
#include "graphics/cells.h"
#include "graphics/text.h"

namespace {

// Differs from 0, from the font's unpainted 1 and from the pattern's 100 to 187, so an untouched
// pixel can't pass for a drawn one.
constexpr uint8_t Clean = 3;

// A font whose frame i is 11 rows high and 2 + i % 5 wide, every pixel set but the
// top-left one; frames of one width differ only in their index.
class Text : public FrameBuffers {
  protected:
    void SetUp() override {
        // The base must run first, since it allocates the planes painted below.
        FrameBuffers::SetUp();
        std::fill(Background, Background + PlaneBytes, Clean);
        std::fill(Work, Work + PlaneBytes, Clean);
        MakeFont(63);
        // Each byte is different, so a colour found on the plane tells which pattern row and
        // column it came from.
        for (int I = 0; I < 88; I++) Pattern[I] = uint8_t(100 + I);
    }
    void MakeFont(int Count) {
        Frames.assign(Count, AniFrame{});
        Pixels.assign(Count, std::vector<uint8_t>());
        for (int I = 0; I < Count; I++) {
            int16_t Width = int16_t(2 + I % 5);
            // The pixels are allocated before data() is taken; resizing them later would leave the
            // frame with a dangling pointer.
            Pixels[I].assign(Width * 11, 1);
            Pixels[I][0] = 0;
            Frames[I] = AniFrame{Width, 11, Pixels[I].data()};
        }
        // Font points into Frames, so a test can change a frame in place, but a change in the
        // number of frames needs Font built again.
        Font = AniObject{Frames.data(), int16_t(Count)};
    }
    // Must stay the same formula as in MakeFont, since expected widths are computed from it.
    static int16_t WidthOf(int Index) { return int16_t(2 + Index % 5); }
    int CountNot(const uint8_t* Plane, uint8_t Value) const {
        int Count = 0;
        for (int I = 0; I < PlaneBytes; I++) Count += Plane[I] != Value;
        return Count;
    }

    std::vector<AniFrame> Frames;
    std::vector<std::vector<uint8_t>> Pixels;
    AniObject Font{};
    // 11 rows of 8 colours, read as Pattern[Row * 8 + Column].
    uint8_t Pattern[88];
};

struct WidthCase {
    const char* Text;
    int16_t Width;
};

TEST_F(Text, WidthIsEveryGlyphPlusItsGapAndSixForASpace) {
    // Frames run a to z from 0, A to Z from 26, 0 to 9 from 52, and the underscore is 62. "a b" is
    // 2 + 1 for a, 6 for the space and 3 + 1 for b: 13.
    const WidthCase Cases[] = {
        {"", 0},
        {" ", 6},
        {"a", int16_t(WidthOf(0) + 1)},
        {"b", int16_t(WidthOf(1) + 1)},
        {"B", int16_t(WidthOf(27) + 1)},
        {"9", int16_t(WidthOf(61) + 1)},
        {"_", int16_t(WidthOf(62) + 1)},
        {"a b", int16_t(WidthOf(0) + 1 + 6 + WidthOf(1) + 1)},
    };
    for (const WidthCase& Case : Cases) {
        EXPECT_EQ(DRAW_TEXT(10, 10, Case.Text, Pattern, Font, TextDraw), Case.Width)
            << '"' << Case.Text << '"';
    }
}

TEST_F(Text, EmptyTextAndSpacesDrawNothing) {
    DRAW_TEXT(10, 10, "", Pattern, Font, TextDraw);
    DRAW_TEXT(10, 10, "   ", Pattern, Font, TextDraw);
    EXPECT_EQ(CountNot(Work, Clean), 0);
}

TEST_F(Text, CapitalsAndLowerCaseUseTheirOwnGlyphs) {
    DRAW_TEXT(10, 10, "c", Pattern, Font, TextDraw);
    // The colour is looked for in the font itself: c is frame 2, and C, frame 28, keeps its 1
    // until it is drawn.
    EXPECT_EQ(Pixels[2][1], Pattern[1]);
    EXPECT_EQ(Pixels[28][1], 1);
    DRAW_TEXT(10, 10, "C", Pattern, Font, TextDraw);
    EXPECT_EQ(Pixels[28][1], Pattern[1]);
}

TEST_F(Text, GlyphsAreColouredFromThePatternWherePixelsAreSet) {
    DRAW_TEXT(40, 20, "ab", Pattern, Font, TextDraw);
    for (int Row = 0; Row < 11; Row++) {
        for (int Column = 0; Column < WidthOf(0); Column++) {
            uint8_t Expected = Row == 0 && Column == 0 ? Clean : Pattern[Row * 8 + Column];
            EXPECT_EQ(Work[(20 + Row) * 320 + 40 + Column], Expected) << Row << "," << Column;
        }
        // The second glyph starts at 40 + 2 + 1 = 43, and its colours start again at pattern
        // column 0 instead of running on from the first.
        int SecondX = 40 + WidthOf(0) + 1;
        EXPECT_EQ(Work[(20 + Row) * 320 + SecondX - 1], Clean); // the gap
        EXPECT_EQ(Work[(20 + Row) * 320 + SecondX + 1], Pattern[Row * 8 + 1]);
    }
    EXPECT_EQ(CountNot(Screen, 0), 0); // drawing touches only the work buffer
}

TEST_F(Text, EraseRestoresFromTheBackgroundAndGivesTheDrawsWidth) {
    int16_t Drawn = DRAW_TEXT(40, 20, "Zq7", Pattern, Font, TextDraw);
    // Makes sure there is something to erase, or the checks after it would prove nothing.
    ASSERT_GT(CountNot(Work, Clean), 0);
    int16_t Erased = DRAW_TEXT(40, 20, "Zq7", Pattern, Font, TextErase);
    EXPECT_EQ(Erased, Drawn);
    EXPECT_EQ(CountNot(Work, Clean), 0);
    EXPECT_EQ(DRAW_TEXT(40, 20, "Zq7", Pattern, Font, 2), Drawn);
    EXPECT_EQ(CountNot(Work, Clean), 0);
}

// Drawing a text again where it was drawn is left out when nothing would change; whatever
// changed in between (the plane under it, the colours, the font) shows after the second draw.
TEST_F(Text, ATextDrawnAgainShowsWhatChangedInBetween) {
    uint8_t Other[88];
    for (int I = 0; I < 88; I++) Other[I] = uint8_t(10 + I);
    std::vector<uint8_t> Spare(WidthOf(0) * 11, 1);
    const int At = 20 * 320 + 40 + 1; // row 0, column 1 of the "a"
    // Make runs between the two draws and Check after the second. The lambdas reach Work through
    // the fixture, so they see the new buffer that SetUp allocates for each case.
    const struct {
        const char* Change;
        std::function<void()> Make;
        std::function<void()> Check;
    } Cases[] = {
        {"nothing", [] {}, [&] { EXPECT_EQ(Work[At], Pattern[1]); }},
        {"the plane", [&] { Work[At] = 5; }, [&] { EXPECT_EQ(Work[At], Pattern[1]); }},
        {"the colours", [&] { std::memcpy(Pattern, Other, 88); },
         [&] { EXPECT_EQ(Work[At], Other[1]); }},
        {"a font pixel", [&] { Pixels[0][1] = 7; }, [&] { EXPECT_EQ(Pixels[0][1], Pattern[1]); }},
        {"a font frame", [&] { Frames[0].Pixels = Spare.data(); },
         [&] { EXPECT_EQ(Spare[1], Pattern[1]); }},
        {"the clip box",
         [&] {
             // The first draw is wiped so that what shows comes from the second, which may reach
             // column 40 but not 41.
             std::fill(Work, Work + PlaneBytes, Clean);
             SET_CLIP_RECT(0, 0, 41, 200);
         },
         [&] {
             EXPECT_EQ(Work[At - 1], Clean); // the top-left pixel is not set
             EXPECT_EQ(Work[At], Clean);
             // Row 1, column 0 of the glyph, the part still inside the clip box.
             EXPECT_EQ(Work[At + 320 - 1], Pattern[8]);
         }},
    };
    for (const auto& Case : Cases) {
        // Frees the old buffers before SetUp allocates new ones, and brings back the font, colours
        // and clip box that the previous case changed; the last set is left to the framework's own
        // TearDown.
        TearDown();
        SetUp();
        int16_t Width = DRAW_TEXT(40, 20, "ab", Pattern, Font, TextDraw);
        Case.Make();
        // The width is the same even when the clip box cuts off the second glyph.
        EXPECT_EQ(DRAW_TEXT(40, 20, "ab", Pattern, Font, TextDraw), Width) << Case.Change;
        SCOPED_TRACE(Case.Change);
        Case.Check();
    }
}

TEST_F(Text, APatternZeroMakesAGlyphPixelTransparentForGood) {
    // The 0 is written into the font's pixel, and a 0 there means not set, so the 200 put in the
    // pattern later has no pixel to colour.
    Pattern[8 + 1] = 0; // row 1, column 1
    DRAW_TEXT(40, 20, "a", Pattern, Font, TextDraw);
    Pattern[8 + 1] = 200;
    std::fill(Work, Work + PlaneBytes, Clean);
    DRAW_TEXT(40, 20, "a", Pattern, Font, TextDraw);
    EXPECT_EQ(Work[21 * 320 + 41], Clean);
    EXPECT_EQ(Work[21 * 320 + 40], Pattern[8]);
}

TEST_F(Text, CharactersWithoutAGlyphTakeASpacesRoomAndDrawNothing) {
    EXPECT_EQ(DRAW_TEXT(40, 20, ".", Pattern, Font, TextDraw), 6);
    // Three characters at 6 each; the first is above 127 and so negative where char is signed, and
    // must not become a frame index.
    EXPECT_EQ(DRAW_TEXT(40, 20, "\x84-%", Pattern, Font, TextDraw), 18);
    EXPECT_EQ(CountNot(Work, Clean), 0);
}

TEST_F(Text, AShortFontIsNeverReadPastItsEnd) {
    // A, the underscore and 0 would be frames 26, 62 and 52, all past the end, so each counts as a
    // space; z is frame 25, the last one there.
    MakeFont(26); // lower case only
    EXPECT_EQ(DRAW_TEXT(40, 20, "A_0", Pattern, Font, TextDraw), 18);
    EXPECT_EQ(CountNot(Work, Clean), 0);
    EXPECT_EQ(DRAW_TEXT(40, 20, "z", Pattern, Font, TextDraw), WidthOf(25) + 1);
}

TEST_F(Text, WideGlyphsTakeNoPatternByteFromBeyondTheirRow) {
    std::vector<uint8_t> Wide(10 * 12, 1);
    Frames[0] = AniFrame{10, 12, Wide.data()};
    DRAW_TEXT(40, 20, "a", Pattern, Font, TextDraw);
    EXPECT_EQ(Wide[7], Pattern[7]);
    // Column 8 has no colour of its own: Row * 8 + 8 would be the next row's first. Likewise row
    // 11 would start at byte 88, just past the pattern, so both pixels keep their 1.
    EXPECT_EQ(Wide[8], 1);
    EXPECT_EQ(Wide[11 * 10], 1);
}

TEST_F(Text, ScoreShowsAtLeastFourDigits) {
    int16_t DigitZero = WidthOf(52) + 1;
    // A score of 0 is drawn as 0000, and five digits are drawn in full.
    EXPECT_EQ(SHOW_SCORE(0, Pattern, Font, TextDraw, 0), 4 * DigitZero);
    int16_t Five = 0;
    for (int Digit : {1, 2, 3, 4, 5}) Five = int16_t(Five + WidthOf(52 + Digit) + 1);
    EXPECT_EQ(SHOW_SCORE(12345, Pattern, Font, TextDraw, 0), Five);
    EXPECT_EQ(CountNot(Screen, 0), 0);
    SHOW_SCORE(12345, Pattern, Font, TextDraw, 1);
    // Work holds no 0 by now, so any other value here shows that the last argument, 1, had the
    // score presented.
    EXPECT_NE(Screen[(186 + 5) * 320 + 95], 0);
}

TEST_F(Text, ClockClicksOnlyWhenItsValueChanges) {
    // Any value but 7 and -1 would do: -1 must leave it as it is, and 7 must count as a change.
    LastClockShown = 50;
    EXPECT_EQ(SHOW_CLOCK(-1, Pattern, Font, TextDraw, 1), 0);
    EXPECT_TRUE(Machine.speaker_log().empty());
    EXPECT_EQ(CountNot(Work, Clean), 0);
    EXPECT_EQ(LastClockShown, 50);

    int16_t Width = SHOW_CLOCK(7, Pattern, Font, TextDraw, 1);
    // 7 is drawn as 007, which is 5 + 5 + 7 = 17 wide.
    EXPECT_EQ(Width, 2 * (WidthOf(52) + 1) + WidthOf(59) + 1);
    EXPECT_EQ(LastClockShown, 7);
    // One click is two entries, a tone near 2000 hertz and then a 0 that ends it.
    ASSERT_EQ(Machine.speaker_log().size(), 2u);
    EXPECT_NEAR(Machine.speaker_log()[0].hertz, 2000, 5);
    EXPECT_EQ(Machine.speaker_log()[1].hertz, 0);
    EXPECT_NE(Screen[(186 + 5) * 320 + 204], 0);

    // Erasing the value already shown adds no click.
    SHOW_CLOCK(7, Pattern, Font, TextErase, 1);
    EXPECT_EQ(Machine.speaker_log().size(), 2u);
    EXPECT_EQ(CountNot(Work, Clean), 0);
}

TEST_F(Text, FlashTextDrawsErasesAndDrawsAgain) {
    const uint8_t* Pixel = Screen + 6 * 320 + 121; // row 5 of the first glyph, column 1
    bool Shown[3];
    for (bool& State : Shown) {
        FLASH_TEXT(120, 1, "Music ON", Pattern, Font);
        // Both 0, the screen before anything is presented, and Clean, an erased text, count as not
        // shown.
        State = *Pixel != Clean && *Pixel != 0;
    }
    EXPECT_TRUE(Shown[0]);
    EXPECT_FALSE(Shown[1]);
    EXPECT_TRUE(Shown[2]);
    // The turn is kept in FlashToggle between calls, and after draw, erase and draw it stands at
    // 1.
    EXPECT_EQ(FlashToggle, 1);
}

TEST_F(Text, MoveBoxCoversTheOldAndTheNewPosition) {
    std::fill(Work, Work + PlaneBytes, 9);
    PRESENT_MOVE_BOX(Mover{100, 50, 0, -1, 0, 1, 0, DirRight});
    // (99, 50, 16, 13): the odd start and even width add a column on each side.
    for (int Y = 0; Y < PlaneHeight; Y++) {
        // A width of 16 copies 16 / 2 + 1 = 9 words, so 18 columns from 98 to 115, and 13 rows
        // from 50 to 62.
        for (int X = 0; X < PlaneWidth; X++) {
            bool Inside = X >= 98 && X <= 115 && Y >= 50 && Y <= 62;
            ASSERT_EQ(Screen[Y * 320 + X], Inside ? 9 : 0) << X << "," << Y;
        }
    }
}

} // namespace
