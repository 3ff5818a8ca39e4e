#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/blitter.h"
#include "machine/keyboard.h"
#include "machine/timing.h"
#include "page_fixture.h"
#include "resources/files.h"
#include "screens/scores.h"

namespace {

TEST(CompareScoreLines, PutsGreaterLinesFirst) {
    struct Case {
        const char* A;
        const char* B;
        int Sign; // of the result: negative when A goes above B
    } Cases[] = {
        {"0103 Ann", "0061 Bob", -1},    {"0061 Bob", "0103 Ann", 1},
        {"0050 ", "0050 Cyril", 1}, // a new equal score goes below the old ones
        {"0050 Cyril", "0050 Cyril", 0}, {"0050 \x82va", "0050 zoe", -1}, // bytes compare unsigned
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.A) + " / " + C.B);
        int Result = COMPARE_SCORE_LINES(C.A, C.B);
        EXPECT_EQ((Result > 0) - (Result < 0), C.Sign);
    }
}

std::vector<std::string> LINES(const std::string& Text) {
    std::vector<std::string> Lines;
    size_t Start = 0;
    for (size_t End; (End = Text.find("\r\n", Start)) != std::string::npos; Start = End + 2) {
        Lines.push_back(Text.substr(Start, End - Start));
    }
    EXPECT_EQ(Start, Text.size()) << "the file ends with a line break";
    return Lines;
}

std::vector<std::string> DEFAULT_LINES() {
    ScoreSlot Table[ScoreLines] = {};
    MAKE_DEFAULT_SCORES(Table);
    std::vector<std::string> Lines;
    for (const ScoreSlot& Slot : Table) Lines.push_back(std::string(Slot, std::strlen(Slot) - 1));
    return Lines;
}

// One visit of the high-score page on a fresh machine, with the default table unless the
// test writes its own "top10.hs" first.
class ScorePage : public fixture::PageTest {
  protected:
    void RUN(int16_t Score) { RUN(Score, Font.object()); }
    void RUN(int16_t Score, AniObject WithFont) {
        uint32_t Free = pc::coreleft();
        HIGH_SCORE_PAGE(WithFont, State.Palette, Score);
        EXPECT_EQ(pc::coreleft(), Free) << "the page frees what it takes";
        EXPECT_EQ(READ_VECTOR(0x09), KEYBOARD_HANDLER) << "the keyboard handler is back";
    }

    std::vector<std::string> TABLE() const { return LINES(Files.read("top10.hs")); }
};

TEST_F(ScorePage, NewScoreTakesItsPlaceAndPushesTheTenthOut) {
    struct Case {
        int16_t Score;
        int Row;
    } Cases[] = {{6, 9}, {103, 1}, {51, 4}, {12345, 0}}; // five digits still fit the slot
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Score);
        std::filesystem::remove(Files.path() / "top10.hs");
        Host.start(Machine);
        Host.type(1000, "Jo");
        Host.tap(1400, "Enter");
        RUN(C.Score);
        char Line[16];
        std::snprintf(Line, sizeof Line, "%04d Jo", C.Score);
        std::vector<std::string> Expected = DEFAULT_LINES();
        Expected.insert(Expected.begin() + C.Row, Line);
        Expected.pop_back();
        EXPECT_EQ(TABLE(), Expected);
    }
}

TEST_F(ScorePage, ScoreOutsideTheTableWaitsForAnyKeyAndWritesNothing) {
    // Written with bare line feeds: a rewrite would give carriage returns too.
    std::string Table;
    for (const std::string& Line : DEFAULT_LINES()) Table += Line + "\n";
    Files.write("top10.hs", Table);
    for (int16_t Score : {0, 5}) {
        SCOPED_TRACE(Score);
        Host.start(Machine);
        Host.tap(1500, "GreyUp");
        RUN(Score);
        EXPECT_GE(Host.since_start(Machine), 1500) << "the page waits for the key";
        EXPECT_LT(Host.since_start(Machine), 2500);
        EXPECT_EQ(Files.read("top10.hs"), Table);
    }
}

TEST_F(ScorePage, ShortFileIsCompletedAndWrittenWhole) {
    // Three lines, the last without its line break: the slots the file leaves empty are
    // filled as the table's reader fills them, and the rewrite has ten whole lines.
    Files.write("top10.hs", "0900 Ann\r\n0800 Bob\r\n0700 Cyd");
    ScoreSlot Read[ScoreLines] = {};
    LOAD_SCORES(Read);
    Host.type(1000, "Dan");
    Host.tap(1600, "Enter");
    RUN(750);
    std::vector<std::string> Expected;
    for (const ScoreSlot& Slot : Read) Expected.push_back(std::string(Slot, std::strlen(Slot) - 1));
    Expected.insert(Expected.begin() + 2, "0750 Dan");
    Expected.pop_back();
    EXPECT_EQ(TABLE(), Expected);
}

TEST_F(ScorePage, NameIsTypedBehindTheScoreAndRubbedOutRightToLeft) {
    const int NameX = 55 + 4 * 4 + 6; // behind "0006 " in glyphs of 3 pixels and a gap
    const int RowY = 75 + 12 * 9;
    const uint8_t* Screen = screen();
    std::vector<std::string> Seen;
    double Typed = Host.type(1000, "Ab 1");
    Host.at(Typed, [&](pc::Machine&) { Seen.push_back(fixture::READ_TEXT(Screen, NameX, RowY)); });
    double Rubbed = Typed;
    for (int I = 0; I < 4; I++) {
        Host.tap(Rubbed, "Backspace");
        Rubbed += 150;
        Host.at(Rubbed,
                [&](pc::Machine&) { Seen.push_back(fixture::READ_TEXT(Screen, NameX, RowY)); });
    }
    Host.tap(Rubbed + 100, "Enter");
    RUN(6);
    // The cursor blinks behind the last character, so a reading may end with it.
    for (std::string& Text : Seen) {
        if (!Text.empty() && Text.back() == '_') Text.pop_back();
    }
    EXPECT_EQ(Seen, (std::vector<std::string>{"Ab 1", "Ab ", "Ab", "A", ""}));
    EXPECT_EQ(TABLE()[9], "0006 ");
}

TEST_F(ScorePage, TypedNameUsesTheEntryColours) {
    const int NameX = 55 + 4 * 4 + 6;
    const int RowY = 75 + 12 * 9;
    uint8_t Name = 0, Table = 0;
    double Typed = Host.type(1000, "x");
    Host.at(Typed, [&](pc::Machine& M) {
        Name = M.vga.plane()[(RowY + 10) * 320 + NameX];
        Table = M.vga.plane()[(RowY + 10) * 320 + 55];
    });
    Host.tap(Typed + 100, "Enter");
    RUN(6);
    EXPECT_EQ(Name, fixture::TypedColour);
    EXPECT_EQ(Table, fixture::TableColour);
}

TEST_F(ScorePage, CursorStopsTakingCharactersAtColumn250) {
    // From x = 77 each character takes 4 pixels: the 44th starts at 249.
    double T = Host.type(1000, std::string(46, 'a'));
    Host.tap(T, "Backspace");
    Host.tap(T + 150, "b");
    Host.tap(T + 300, "Enter");
    RUN(6);
    EXPECT_EQ(TABLE()[9], "0006 " + std::string(43, 'a') + "b");
}

TEST_F(ScorePage, NameOfNarrowGlyphsStaysWithinItsSlot) {
    fixture::CodedFont Narrow(1);
    double T = Host.type(1000, std::string(76, 'i'));
    Host.tap(T, "Enter");
    RUN(6, Narrow.object());
    std::string Line = TABLE()[9];
    EXPECT_EQ(Line, "0006 " + std::string(73, 'i'));
    ScoreSlot Read[ScoreLines] = {};
    LOAD_SCORES(Read);
    EXPECT_EQ(std::string(Read[9]), Line + "\n") << "the line reads back whole";
}

TEST_F(ScorePage, KeysOutsideLettersDigitsAndSpaceChangeNothing) {
    Host.type(1000, "a");
    for (const char* Key : {"Comma", "Period", "Minus", "GreyUp", "F1"}) Host.tap(1200, Key);
    Host.at(1300, [](pc::Machine& M) { M.bios.put_key(0x1282); }); // an accented e
    Host.tap(1500, "Enter");
    RUN(6);
    EXPECT_EQ(TABLE()[9], "0006 a");
}

TEST_F(ScorePage, KeysPressedBeforeThePageAreNotPartOfTheName) {
    Host.type(100, "xyz");
    WAIT_MS(1000); // the game's time, with the keyboard handler in place
    Host.start(Machine);
    Host.type(1000, "q");
    Host.tap(1200, "Enter");
    RUN(6);
    EXPECT_EQ(TABLE()[9], "0006 q");
}

} // namespace
