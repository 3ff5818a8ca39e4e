// Bad "top10.hs", "zumbrak.cfg" and "sound.bin": each is read as far as it goes and the
// program plays on; a table rewritten after a name is always ten whole lines.
#include "bad_files.h"

namespace bad_files {
namespace {

// Ten lines ended by CR LF, each of at most 78 characters before its line break.
bool WHOLE_TABLE(const std::string& Bytes) {
    size_t Start = 0;
    for (int Line = 0; Line < 10; Line++) {
        size_t End = Bytes.find("\r\n", Start);
        if (End == std::string::npos || End - Start > 78) return false;
        Start = End + 2;
    }
    return Start == Bytes.size();
}

std::string LINES(int Count, const std::string& Break) {
    std::string Text;
    for (int I = 0; I < Count; I++)
        Text += "000" + std::to_string(I % 2) + " Name" + std::to_string(I) + Break;
    return Text;
}

// Files no name is entered for: shown, any key, and left exactly as they were.
TEST(BadScores, TablesThatBreakTheRulesAreShownAndLeftAlone) {
    const struct {
        const char* What;
        std::string Bytes;
    } Cases[] = {
        {"an empty file", ""},
        {"three lines", "0500 Ana\r\n0400 Bo\r\n0300 Cy\r\n"},
        {"lines of 200 characters",
         [] {
             std::string T;
             for (int I = 0; I < 10; I++) T += "0900 " + std::string(195, char('a' + I)) + "\r\n";
             return T;
         }()},
        {"no line breaks", std::string(1000, 'Z')},
        {"characters without glyphs", "0700 J\xA0n Kov\x87\x9F !?\r\n0600 \xDB\xB2\xB1\r\n"},
    };
    for (const auto& Case : Cases) {
        support::RunResult Run = RUN({{"top10.hs", Case.Bytes}}, ScoresScript);
        EXPECT_EQ(Run.status, 0) << Case.What;
        EXPECT_TRUE(FINISHED_EVEN(Run)) << Case.What << "\n" << Run.final_text();
        EXPECT_EQ(Run.file("top10.hs"), Case.Bytes) << Case.What;
    }
}

// A game's score entered into short tables, tables of either line break, and files whose
// lines sort below any score (zero bytes, binary): the file written is a whole table of ten CR LF
// lines holding the new name.
TEST(BadScores, ANameEnteredIntoAnOddTableWritesAWholeTable) {
    std::string Binary;
    for (int I = 0; I < 1024; I++) Binary += char(I * 37 % 256);
    const struct {
        const char* What;
        std::string Bytes;
    } Cases[] = {
        {"two lines", "0001 Ana\n0001 Bo\n"},
        {"ten CR LF lines", LINES(10, "\r\n")},
        {"ten LF lines", LINES(10, "\n")},
        {"a last line without its break", "0001 Ana\r\n0001 Bo"},
        {"lines of 200 characters",
         "0001 " + std::string(195, 'q') + "\n0000 " + std::string(195, 'r')},
        {"lines that start with a zero byte",
         std::string("0500 Ana\r\n\0\0x\r\n\0\r\n0400 Bo\r\n", 21)},
        {"a binary file", Binary},
    };
    std::string LineBreakTable;
    for (const auto& Case : Cases) {
        support::RunResult Run = RUN({{"top10.hs", Case.Bytes}}, PlayScript);
        std::string Table = Run.file("top10.hs");
        EXPECT_EQ(Run.status, 0) << Case.What;
        EXPECT_TRUE(FINISHED_EVEN(Run)) << Case.What << "\n" << Run.final_text();
        EXPECT_TRUE(WHOLE_TABLE(Table)) << Case.What << "\n" << Table;
        EXPECT_NE(Table.find(" Ab\r\n"), std::string::npos) << Case.What << "\n" << Table;
        if (Case.Bytes == LINES(10, "\r\n")) LineBreakTable = Table;
        if (Case.Bytes == LINES(10, "\n")) {
            EXPECT_EQ(Table, LineBreakTable);
        }
    }
}

// The settings word is taken as read: a file too short for a word reads -1. The tick waits
// what the word says within 0 to 100 ms, and the word goes back to the file unchanged.
TEST(BadSettings, TheWordIsKeptAndTheWaitHeldWithinItsRange) {
    const struct {
        const char* What;
        std::string Bytes;
        std::string Saved;
        double Seconds; // when the menu is surely up at that speed
    } Cases[] = {
        {"0 bytes", "", "\xFF\xFF", 6},
        {"1 byte", "\x05", "\xFF\xFF", 6},
        {"3 bytes", std::string("\x07\x00\x09", 3), std::string("\x07\x00", 2), 8},
        {"-1", "\xFF\xFF", "\xFF\xFF", 6},
        {"101", WORD(101), WORD(101), 150},
        {"32767", WORD(32767), WORD(32767), 150},
    };
    for (const auto& Case : Cases) {
        std::string Script = "at " + std::to_string(int(Case.Seconds * 1000)) + " tap Up\n+" +
                             std::to_string(int(Case.Seconds * 100)) + " tap Space\n";
        support::RunResult Run = RUN({{"zumbrak.cfg", Case.Bytes}}, Script, 900);
        EXPECT_EQ(Run.status, 0) << Case.What << Run.errors;
        EXPECT_TRUE(FINISHED_EVEN(Run)) << Case.What << "\n" << Run.final_text();
        EXPECT_EQ(Run.file("zumbrak.cfg"), Case.Saved) << Case.What;
    }
}

// An empty or one-byte melody is silence; one longer than the note buffer is read as far
// as the buffer goes.
TEST(BadMusic, MelodiesOfAnyLengthPlayOn) {
    std::string Long;
    for (int I = 0; I < 30000; I++) Long += WORD(880 + I % 400);
    const struct {
        const char* What;
        std::string Bytes;
    } Cases[] = {{"0 bytes", ""}, {"1 byte", "\x40"}, {"30,000 notes", Long}};
    for (const auto& Case : Cases) {
        support::RunResult Run = RUN({{"sound.bin", Case.Bytes}}, PlayScript);
        EXPECT_EQ(Run.status, 0) << Case.What;
        EXPECT_TRUE(FINISHED_EVEN(Run)) << Case.What << "\n" << Run.final_text();
    }
}

} // namespace
} // namespace bad_files
