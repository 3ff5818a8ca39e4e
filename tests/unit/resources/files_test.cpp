// The settings, high-score and ending files as the program writes and reads them.
#include "resources/files.h"

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>

#include "machine/music.h"
#include "support/scratch_fixture.h"

namespace {

using scratch::FILE_BYTES;
using scratch::PUT_FILE;
using scratch::WORD;

class Files : public scratch::Directory {};

TEST_F(Files, MissingSettingsAreCreatedAsTwoBytesOfZero) {
    pc::Machine Machine;
    GameSpeed = 33;
    LOAD_SETTINGS();
    EXPECT_EQ(GameSpeed, 0);
    EXPECT_EQ(FILE_BYTES("zumbrak.cfg"), std::string(2, '\0'));
}

// The value is kept as read, out of range or short; the tick's wait bounds it.
TEST_F(Files, SettingsAreTakenAsRead) {
    const struct {
        std::string Bytes;
        int16_t Speed;
    } Cases[] = {
        {WORD(42), 42}, {WORD(101), 101}, {WORD(32767), 32767},  {WORD(-1), -1},
        {"", -1},       {"\x07", -1},     {WORD(7) + "\x09", 7},
    };
    for (const auto& Case : Cases) {
        PUT_FILE("zumbrak.cfg", Case.Bytes);
        pc::Machine Machine;
        LOAD_SETTINGS();
        EXPECT_EQ(GameSpeed, Case.Speed) << Case.Bytes.size();
    }
}

TEST_F(Files, SettingsAreSavedAsOneLittleEndianWord) {
    pc::Machine Machine;
    PUT_FILE("zumbrak.cfg", "long old contents");
    GameSpeed = 0x0155;
    SAVE_SETTINGS();
    EXPECT_EQ(FILE_BYTES("zumbrak.cfg"), "\x55\x01");
}

int SaveScores(int, char**) {
    ScoreSlot Table[ScoreLines];
    MAKE_DEFAULT_SCORES(Table);
    SAVE_SCORES(Table);
    return 1;
}

int SaveSettings(int, char**) {
    GameSpeed = 9;
    SAVE_SETTINGS();
    return 1;
}

// Saves under a file-size limit, with the signal that would end the process as the system
// sets it, and exits 0 when the program ended with status 0 after the close report and
// left the old file whole and alone.
[[noreturn]] void SAVE_UNDER_LIMIT(const char* Name, int (*Save)(int, char**), rlim_t Bytes,
                                   const std::string& Old) {
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit Limit{Bytes, Bytes};
    setrlimit(RLIMIT_FSIZE, &Limit);
    scratch::Watcher Host;
    pc::Machine Machine(&Host);
    int Status = Machine.run(Save, {"zumbrak"});
    bool Reported = scratch::Watcher::MESSAGE(Machine) == "Chyba pri zatvoren\xA1 s\xA3"
                                                          "boru !";
    int Files = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(".")) Files += Entry.exists();
    _exit(Status == 0 && Reported && FILE_BYTES(Name) == Old && Files == 1 ? 0 : 1);
}

// Under a file-size limit every write past it fails, at whatever byte of the new file: the
// close gives its report. Each case runs in a child process, as the limit holds for a
// whole process.
TEST_F(Files, AWritePastTheFileSizeLimitIsTheCloseReport) {
    const struct {
        const char* Name;
        int (*Save)(int, char**);
        rlim_t Limit;
    } Cases[] = {
        {"top10.hs", SaveScores, 0},      {"top10.hs", SaveScores, 1},
        {"top10.hs", SaveScores, 100},    {"zumbrak.cfg", SaveSettings, 0},
        {"zumbrak.cfg", SaveSettings, 1},
    };
    const std::string Old = "the old contents\r\n";
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Name << ", limit " << Case.Limit);
        PUT_FILE(Case.Name, Old);
        EXPECT_EXIT(SAVE_UNDER_LIMIT(Case.Name, Case.Save, Case.Limit, Old),
                    testing::ExitedWithCode(0), "");
        std::filesystem::remove(Case.Name);
    }
}

std::string DOS_LINES(const std::vector<std::string>& Lines) {
    std::string Text;
    for (const std::string& Line : Lines) Text += Line + "\r\n";
    return Text;
}

TEST_F(Files, MissingScoresAreCreatedWithTheDefaultTableOnDosLines) {
    pc::Machine Machine;
    ScoreSlot Table[ScoreLines];
    std::memset(Table, 'x', sizeof Table);
    LOAD_SCORES(Table);
    std::string Disk = FILE_BYTES("top10.hs");
    std::string Expected;
    const char* const Scores[] = {"0103", "0061", "0060", "0052", "0050",
                                  "0020", "0011", "0010", "0007", "0005"};
    for (int I = 0; I < ScoreLines; I++) {
        std::string Slot = Table[I];
        EXPECT_EQ(Slot.substr(0, 5), std::string(Scores[I]) + " ") << I;
        EXPECT_GT(Slot.size(), 6u) << "a name follows";
        EXPECT_LE(Slot.size(), 79u);
        ASSERT_EQ(Slot.back(), '\n');
        Expected += Slot.substr(0, Slot.size() - 1) + "\r\n";
    }
    EXPECT_EQ(Disk, Expected);
}

// Each slot takes a line as the runtime's line reader does with 80 bytes: a longer line
// fills one slot with 79 characters and its rest is the next line. A zero byte or the
// end of the file ends a slot's text with the line break behind it.
TEST_F(Files, SlotsAreReadAsTheLineReaderReadsThem) {
    const std::string L79(79, 'L'), W79(79, 'W');
    ScoreSlot Defaults[ScoreLines];
    MAKE_DEFAULT_SCORES(Defaults);
    const struct {
        const char* What;
        std::string Disk;
        std::vector<std::string> Slots; // the first slots; the rest keep the defaults
    } Cases[] = {
        {"DOS line breaks", DOS_LINES({"0900 a", "0800 b"}), {"0900 a\n", "0800 b\n"}},
        {"Linux line breaks", "0900 a\n0800 b\n", {"0900 a\n", "0800 b\n"}},
        {"no break at the end", "0900 a\r\n0800 b", {"0900 a\n", "0800 b\n"}},
        {"no break at all", "0900 a", {"0900 a\n"}},
        {"78 characters and the break fill a slot",
         std::string(78, 'F') + "\r\n0800 b\r\n",
         {std::string(78, 'F') + "\n", "0800 b\n"}},
        {"79 characters fill a slot, the break is the next line",
         L79 + "\r\n0800 b\r\n",
         {L79, "\n", "0800 b\n"}},
        {"200 characters fill three slots",
         std::string(200, 'W') + "\r\n0800 b\r\n",
         {W79, W79, std::string(42, 'W') + "\n", "0800 b\n"}},
        {"zero bytes",
         std::string("0900 a\0zz\r\n", 11) + L79 + std::string("\0\r\n0800 b\r\n", 11) +
             std::string("0700 c\0", 7) + std::string(200, 'W') + "\r\n0600 d\r\n",
         {"0900 a\n", L79, "\n", "0800 b\n", "0700 c\n", W79, std::string(49, 'W') + "\n",
          "0600 d\n"}},
        {"empty lines", "\r\n\r\n0800 b\r\n", {"\n", "\n", "0800 b\n"}},
        {"an empty file", "", {}},
        {"more than ten lines",
         DOS_LINES({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}),
         {"1\n", "2\n", "3\n", "4\n", "5\n", "6\n", "7\n", "8\n", "9\n", "10\n"}},
    };
    for (const auto& Case : Cases) {
        PUT_FILE("top10.hs", Case.Disk);
        pc::Machine Machine;
        ScoreSlot Table[ScoreLines + 1];
        std::memset(Table, 'x', sizeof Table);
        LOAD_SCORES(Table);
        for (int I = 0; I < ScoreLines; I++) {
            std::string Expected = I < int(Case.Slots.size()) ? Case.Slots[I] : Defaults[I];
            EXPECT_EQ(std::string(Table[I]), Expected) << Case.What << ", slot " << I;
        }
        EXPECT_EQ(Table[ScoreLines][0], 'x') << Case.What;
    }
}

// Only the ten slots' lines are read: a table of a megabyte is read in the time of its
// opening and closing.
TEST_F(Files, AHugeTableIsReadNoFurtherThanItsTenLines) {
    for (const std::string& Disk : {std::string(1 << 20, 'Z'), [] {
                                        std::string Lines;
                                        while (Lines.size() < (1u << 20)) Lines += "0001 Ana\r\n";
                                        return Lines;
                                    }()}) {
        PUT_FILE("top10.hs", Disk);
        pc::Machine Machine;
        ScoreSlot Table[ScoreLines];
        LOAD_SCORES(Table);
        EXPECT_LT(Machine.clock(), 5 * pc::cost::FileCall);
        EXPECT_EQ(Table[9][0], Disk[0]);
    }
}

TEST_F(Files, SavedSlotsAreWholeDosLinesWithinTheirBytes) {
    pc::Machine Machine;
    ScoreSlot Table[ScoreLines];
    MAKE_DEFAULT_SCORES(Table);
    std::strcpy(Table[0], "0999 Winner\n");
    std::strcpy(Table[1], "0998 No break");
    std::memset(Table[2], 'Z', ScoreLineBytes); // no terminating zero within the slot
    std::strcpy(Table[3], "");
    SAVE_SCORES(Table);
    std::string Disk = FILE_BYTES("top10.hs");
    std::string Expected = "0999 Winner\r\n0998 No break\r\n" + std::string(78, 'Z') + "\r\n\r\n";
    EXPECT_EQ(Disk.substr(0, Expected.size()), Expected);
    ScoreSlot Read[ScoreLines];
    LOAD_SCORES(Read);
    EXPECT_STREQ(Read[0], "0999 Winner\n");
    EXPECT_STREQ(Read[1], "0998 No break\n");
    EXPECT_EQ(std::string(Read[2]), std::string(78, 'Z') + "\n");
    EXPECT_STREQ(Read[3], "\n");
    EXPECT_STREQ(Read[4], Table[4]);
}

const std::string EndFile = "Za odmenu ze si presiel ZuMbRaKa ti davam vypis tajnych kodov\r\n"
                            "\r\n"
                            "QXVOZ - nesmrtelnost\r\n"
                            "QXNEKT - chod do dalsieho levelu\r\n"
                            "QXWALL - prechadzanie cez steny\r\n"
                            "QXTIKER - zastavenie odpocitavania hodin\r\n"
                            "QXQUIT - rychle ukoncenie hry\r\n"
                            "QXHUE - zmena farieb\r\n"
                            "QXHI - music Up\r\n"
                            "QXLOWS - music Down\r\n"
                            "\r\n"
                            "Kody treba napisat pocas hry ! (ako v DOOMovy)\r\n"
                            "Qorvent 1997\r\n";

TEST_F(Files, TheEndingFileIsWrittenWholeEveryTime) {
    pc::Machine Machine;
    WRITE_END_FILE();
    EXPECT_EQ(FILE_BYTES("zumbrak.end"), EndFile);
    WRITE_END_FILE();
    EXPECT_EQ(FILE_BYTES("zumbrak.end"), EndFile);
}

} // namespace
