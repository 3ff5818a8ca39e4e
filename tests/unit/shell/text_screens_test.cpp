/*
 * Runs the shell's text screens on an emulated machine and reads back what they left in its video
 * cells and speaker log. The screen functions take no machine, so each test creates one first and
 * they draw on that. Characters are compared as UTF-8 text and colours as attribute bytes,
 * separately, because a cell holds both. The title box is shared by the intro and finish screens.
 * The leak case goes through the machine's run call, since its screen ends the program instead of
 * returning.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "machine/keyboard.h"
#include "pc/cp437.h"
#include "pc/machine.h"
#include "shell/text_screens.h"

namespace {

// A row of text cells as UTF-8, Width cells from Column.
std::string ROW(const pc::Machine& M, int Row, int Column = 0, int Width = 80) {
    // Trailing spaces are cut, so an expected line needs no padding and a blank row reads as an
    // empty string. A line-drawing character takes three bytes in UTF-8, so sizes and substr on
    // the result count bytes, not cells.
    std::string Text;
    for (int C = Column; C < Column + Width; C++)
        Text += pc::cp437_utf8(uint8_t(M.vga.cell(C, Row)));
    while (!Text.empty() && Text.back() == ' ') Text.pop_back();
    return Text;
}

// The attribute is the high byte of the cell: 0x1E20 is a space with attribute 0x1E = 30, colour
// 14 on background 1. Column comes first here, row first in ROW.
uint8_t ATTRIBUTE(const pc::Machine& M, int Column, int Row) {
    return uint8_t(M.vga.cell(Column, Row) >> 8);
}

// The title box exactly as it reads on a DOS screen.
const std::vector<std::string> TitleBox = {
    "┌┬───────────────────────┐", "││ ZuMbRaK v2.0          │", "││ ───┬┐┌──┬┐┌┬─┬┬─┬┐┌┬─┬┐",
    "││    ││┌┬─┤│││ ││ │││├─┴┘", "└┴────┴┘└┴─┴┘└┘ └┘ └┘└┴──┘",
};

TEST(IntroScreen, PrintsBannerStampAndTitleBox) {
    pc::Machine M;
    INTRO_SCREEN(BuildStamp{"MAIN", "Sep 10 2000", "22:25:39"});
    std::vector<std::string> Expected = {
        "-=≡ Qorvent 1997 [Start] ≡=-",
        "■ File: MAIN",
        "■ Date: Sep 10 2000",
        "■ Time: 22:25:39",
    };
    // Four lines of text and five of the box fill rows 0 to 8, so row 9 is the first blank one.
    Expected.insert(Expected.end(), TitleBox.begin(), TitleBox.end());
    for (int Row = 0; Row < int(Expected.size()); Row++)
        EXPECT_EQ(ROW(M, Row), Expected[Row]) << Row;
    EXPECT_EQ(ROW(M, 9), "");
    EXPECT_EQ(M.console.row(), 10) << "the cursor waits below the box";
    // Samples on both sides of a colour change: in row 0 column 18 is the S of Start and column 23
    // the bracket after it; in row 1 column 8 is where the value MAIN begins.
    struct Cell {
        int Column, Row;
        uint8_t Attribute;
    } Cells[] = {{0, 0, 30}, {18, 0, 27}, {23, 0, 30}, {0, 1, 10},
                 {8, 1, 11}, {0, 4, 27},  {25, 8, 27}};
    for (const Cell& C : Cells)
        EXPECT_EQ(ATTRIBUTE(M, C.Column, C.Row), C.Attribute) << C.Column << "," << C.Row;
}

TEST(SwitchPage, FramedPictureInTheEightByEightMode) {
    pc::Machine M;
    SWITCH_PAGE();
    EXPECT_EQ(M.vga.rows(), 50);
    // Two corners and 45 strokes take columns 0 to 46, which is why the sides are looked for at 0
    // and 46 below.
    EXPECT_EQ(
        ROW(M, 0), "┌" + [] {
            std::string L;
            for (int I = 0; I < 45; I++) L += "─";
            return L;
        }() + "┐");
    // Collects the capitals inside the frame in reading order and skips whatever else is drawn
    // there, so the picture may change without breaking the check.
    std::string Label;
    for (int Row = 1; Row <= 13; Row++) {
        EXPECT_EQ(pc::cp437_utf8(uint8_t(M.vga.cell(0, Row))), std::string("│")) << Row;
        EXPECT_EQ(pc::cp437_utf8(uint8_t(M.vga.cell(46, Row))), std::string("│")) << Row;
        for (int C = 1; C < 46; C++) {
            char Ch = char(M.vga.cell(C, Row));
            if (Ch >= 'A' && Ch <= 'Z') Label += Ch;
        }
    }
    EXPECT_EQ(Label, "QORVENT") << "one letter a line, downwards";
    // Three bytes are the one corner character.
    EXPECT_EQ(ROW(M, 14).substr(0, 3), "└");
    EXPECT_EQ(ROW(M, 15), "");
    EXPECT_EQ(ATTRIBUTE(M, 0, 0), 27);
}

// The test framework builds a new fixture for every test, so M is in place before the body runs
// and starts with an empty screen and log.
class FinishScreen : public ::testing::Test {
  protected:
    pc::Machine M;
};

TEST_F(FinishScreen, BoxesFillTheLeftAndTheInfoBoxItsWindow) {
    // Equal figures lead to the normal finish; a difference leads to the error screen.
    FINISH_SCREEN(401234, 401234);
    // A width of 33 stops at column 32, just short of the info box's left edge.
    EXPECT_EQ(ROW(M, 0, 0, 33), "-=≡ Qorvent 1997 [Finish] ≡=-");
    EXPECT_EQ(ROW(M, 1, 0, 33), "■ Start: 401234");
    EXPECT_EQ(ROW(M, 2, 0, 33), "■ End:   401234");
    for (int I = 0; I < 5; I++) EXPECT_EQ(ROW(M, 3 + I, 0, 33), TitleBox[I]);
    EXPECT_EQ(ROW(M, 8, 0, 33), "╔═ ZuMbRaK v2.0 ═════════╗");
    EXPECT_EQ(ROW(M, 11, 0, 33), "║      │ Address:        ║");
    EXPECT_EQ(ROW(M, 12, 0, 33), "║· ∙ ──┼──────── ── ─ ∙ ·║");
    EXPECT_EQ(ROW(M, 16, 0, 33), "╚════════════════════════╝");
    EXPECT_EQ(ROW(M, 17, 0, 33), "╔════ E-mail ════╗");
    EXPECT_EQ(ROW(M, 19, 0, 33), "╚════════════════╝");
    EXPECT_NE(ROW(M, 18, 0, 33).find("@example."), std::string::npos);
    for (int Row = 8; Row <= 16; Row++) {
        EXPECT_EQ(pc::cp437_utf8(uint8_t(M.vga.cell(25, Row))), std::string(Row == 8    ? "╗"
                                                                            : Row == 16 ? "╝"
                                                                                        : "║"))
            << Row;
    }
    EXPECT_EQ(ATTRIBUTE(M, 0, 3), 26);
    EXPECT_EQ(ATTRIBUTE(M, 0, 8), 27);
    EXPECT_EQ(ATTRIBUTE(M, 0, 17), 26);

    // The info box: 24 lines of 46 columns from column 34, nothing wrapped past them.
    const char* Left[] = {"┌", "│", "∙", "└"};
    const char* Right[] = {"┐", "│", "∙", "┘"};
    // Cells count from 0, so column 34 of the screen is cell 33, and 46 columns end at cell 78.
    for (int Row = 0; Row < 24; Row++) {
        // Picks the edge characters by row: the top corner, plain sides for 1 to 19, dots for 20
        // to 22, the bottom corner. Row 21 gives 2, a dot on both sides.
        int Kind = Row == 0 ? 0 : Row <= 19 ? 1 : Row <= 22 ? 2 : 3;
        EXPECT_EQ(pc::cp437_utf8(uint8_t(M.vga.cell(33, Row))), std::string(Left[Kind])) << Row;
        EXPECT_EQ(pc::cp437_utf8(uint8_t(M.vga.cell(78, Row))), std::string(Right[Kind])) << Row;
        EXPECT_EQ(uint8_t(M.vga.cell(79, Row)), ' ') << Row;
    }
    EXPECT_EQ(ROW(M, 0, 33, 47).substr(0, 10), "┌Info 99");
    // Counts bytes, so the text must be plain ASCII, and no longer than Width: the unsigned
    // subtraction would wrap to a huge length.
    auto PAD = [](std::string Text, size_t Width) {
        return Text + std::string(Width - Text.size(), ' ');
    };
    EXPECT_EQ(ROW(M, 1, 33, 47), "│ ≡ " + PAD("Datum vytvorenia hry ?", 41) + "│");
    EXPECT_EQ(ROW(M, 8, 33, 47), "│   " + PAD("Citam vsetko, okrem kritiky:-)", 41) + "│");
    // This text is exactly 41 characters, the full inner width, so it needs no padding and shows
    // that a full line does not wrap.
    EXPECT_EQ(ROW(M, 13, 33, 47), "│ ≡ Okrem pilenia usi je to teda komplet ok ?│");
    EXPECT_EQ(ROW(M, 21, 33, 47),
              "∙ " + PAD("vytvarania hry & hocijake otazky & vsetko", 43) + "∙");
    EXPECT_EQ(ROW(M, 23, 73, 5), "2000");
    // The title ends at column 40, so 41 is back to the border's 7. 140 is 0x8C: colour 12 with
    // the top bit, blink, set.
    struct Cell {
        int Column, Row;
        uint8_t Attribute;
    } Cells[] = {{33, 0, 7},   {34, 0, 12}, {41, 0, 7},    {33, 1, 10}, {33, 2, 7},
                 {33, 20, 15}, {33, 23, 7}, {73, 23, 140}, {78, 23, 7}};
    for (const Cell& C : Cells)
        EXPECT_EQ(ATTRIBUTE(M, C.Column, C.Row), C.Attribute) << C.Column << "," << C.Row;
}

TEST_F(FinishScreen, EqualMemoryPlaysTheFourFallingTonesAndStays) {
    // The log covers the machine's whole life, so only events after this point are compared.
    size_t Before = M.speaker_log().size();
    FINISH_SCREEN(1000, 1000);
    std::vector<pc::SpeakerEvent> Log(M.speaker_log().begin() + Before, M.speaker_log().end());
    // Each tone is two events, its start and a 0 Hz stop. Tone 1 is events 2 and 3, and the clocks
    // between them, turned into milliseconds, give its length.
    ASSERT_EQ(Log.size(), 8u);
    const double Tones[] = {1500, 1250, 1000, 750};
    for (int I = 0; I < 4; I++) {
        EXPECT_NEAR(Log[2 * I].hertz, Tones[I], 1.0);
        EXPECT_EQ(Log[2 * I + 1].hertz, 0.0);
        double On = (Log[2 * I + 1].clock - Log[2 * I].clock) * 1000.0 / pc::cost::ClocksPerSecond;
        EXPECT_NEAR(On, 30, 0.5);
    }
    EXPECT_EQ(ROW(M, 0, 0, 33), "-=≡ Qorvent 1997 [Finish] ≡=-");
}

int LEAKING_RUN(int, char**) {
    // Four less at the end than at the start takes the error path, which leaves the program from
    // inside this call.
    FINISH_SCREEN(1000, 996);
    return 7; // never reached
}

TEST_F(FinishScreen, LeakIsReportedOnTheErrorScreen) {
    // Enter, scan code 1C and character 0D, is queued beforehand because nothing can press a key
    // while the run has control.
    M.bios.put_key(0x1C0D);
    // An exit code of 0 instead of 7 proves that the call did not return.
    EXPECT_EQ(M.run(LEAKING_RUN, {"zumbrak"}), 0);
    std::string Screen;
    for (int Row = 0; Row < 25; Row++) Screen += ROW(M, Row) + "\n";
    EXPECT_NE(Screen.find("Vymente programátora !"), std::string::npos) << Screen;
    // 1500 Hz opens the falling tones, so its absence shows that they were not played. Rounding is
    // needed because the logged pitch is only close to the whole number.
    for (const pc::SpeakerEvent& E : M.speaker_log()) EXPECT_NE(std::lround(E.hertz), 1500);
}

} // namespace
