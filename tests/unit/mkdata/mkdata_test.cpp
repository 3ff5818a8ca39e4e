// The mkdata tool run as the build runs it: the archive it writes, the source formats it
// reads, and the faults in data it refuses with a message naming the place.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/directory.h"

namespace {

namespace fs = std::filesystem;

// ZUMBRAK_SOURCE_DIR and ZUMBRAK_BINARY_DIR must expand to string literals, since the text after
// them is joined on by the compiler. The sources are only read from here; the tests that change
// them work on a copy.
const fs::path BasicSources = ZUMBRAK_SOURCE_DIR "/tests/data/basic";
const fs::path BasicBuilt = ZUMBRAK_BINARY_DIR "/tests/data/basic";
const fs::path GameBuilt = ZUMBRAK_GAME_DIR;

// A file that cannot be opened gives an empty string, not an error, so callers notice a missing
// file by its size or contents.
std::string FILE_BYTES(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

// Reads a signed 16-bit word, low byte first: E8h 03h gives 1000. The uint8_t casts keep a byte of
// 80h or more from spreading its sign into the high half. At + 1 must lie inside Bytes.
int WORD_AT(const std::string& Bytes, size_t At) {
    return int16_t(uint8_t(Bytes[At]) | uint8_t(Bytes[At + 1]) << 8);
}

// Walks every resource of an archive at its offset and checks it has the size and shape
// its format gives it.
void CHECK_ARCHIVE(const std::string& Archive) {
    // A wrong size ends this function at once, so the reads below do not run on a short or empty
    // archive. The test that called it still goes on.
    ASSERT_EQ(Archive.size(), 1079625u);
    for (int I = 0; I < ArchiveEntryCount; I++) {
        const ArchiveEntry& Entry = ArchiveDirectory[I];
        std::string Name = Entry.Name;
        size_t At = size_t(RESOURCE_OFFSET(Entry.Name));
        size_t Size = I < ArchiveEntryCount - 1 ? Entry.Size : 64000;
        if (Name.ends_with(".ani")) {
            int Count = WORD_AT(Archive, At);
            // An animation is a frame count, then for each frame a width, a height and one byte
            // per pixel. Length starts past the count and ends as the size the frames really take.
            // With 44 frames of 15 by 13 that is 2 + 44 * (4 + 195) = 8758.
            size_t Length = 2;
            for (int F = 0; F < Count; F++) {
                int Width = WORD_AT(Archive, At + Length),
                    Height = WORD_AT(Archive, At + Length + 2);
                if (Name != "font.ani") {
                    EXPECT_EQ(Width, 15) << Name << " frame " << F;
                    EXPECT_EQ(Height, 13) << Name << " frame " << F;
                } else if (F < 63) {
                    EXPECT_LE(Width, 8) << "glyph " << F;
                    EXPECT_LE(Height, 11) << "glyph " << F;
                }
                Length += 4 + size_t(Width) * Height;
            }
            EXPECT_EQ(Length, Size) << Name;
        } else if (Name.ends_with(".are")) {
            // A map is a width, a height and then one byte per cell, 22 * 16 = 352 of them, which
            // is why the cells start 4 bytes in.
            EXPECT_EQ(WORD_AT(Archive, At) * WORD_AT(Archive, At + 2), 352) << Name;
            EXPECT_EQ(Archive[At + 4], 0) << Name << ": the top-left cell is wall";
            int Players = 0;
            // The comparison adds 1 for each cell holding 10, the player's value.
            for (size_t C = 0; C < 352; C++) Players += Archive[At + 4 + C] == 10;
            EXPECT_EQ(Players, 1) << Name;
        }
    }
}

TEST(BuiltArchives, TheBasicFixtureHoldsEveryResourceAtItsOffsetAndSize) {
    CHECK_ARCHIVE(FILE_BYTES(BasicBuilt / "zumbrak.bin"));
    // The basic fixture's own marks: each page has its colour, the sector set pattern 13.
    std::string Archive = FILE_BYTES(BasicBuilt / "zumbrak.bin");
    EXPECT_EQ(uint8_t(Archive[RESOURCE_OFFSET("help02.pic")]), 48);
    EXPECT_EQ(uint8_t(Archive[RESOURCE_OFFSET("sector.set") + 87]), 13);
    // Palettes take three bytes a colour in the order red, green, blue, so this is the blue of
    // colour 50.
    EXPECT_EQ(uint8_t(Archive[RESOURCE_OFFSET("end.rgb") + 3 * 50 + 2]), 120);
}

TEST(BuiltArchives, TheGameArchiveHoldsEveryResourceAtItsOffsetAndSize) {
    // The skip comes before the archive is read; otherwise an unbuilt game would fail the size
    // check rather than be reported as skipped.
    if (!fs::exists(GameBuilt / "zumbrak.bin")) GTEST_SKIP() << "the game's data is not complete";
    CHECK_ARCHIVE(FILE_BYTES(GameBuilt / "zumbrak.bin"));
}

// Gives each test its own copy of the basic sources, so it can damage them freely. The usual path
// is WRITE or EDIT to change a source, RUN to build, then BUILT for the result or Output for the
// messages.
class Mkdata : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char Pattern[] = "/tmp/zumbrak_mkdata_XXXXXX";
        ASSERT_NE(mkdtemp(Pattern), nullptr);
        Here = Pattern;
        fs::copy(BasicSources, Here / "data", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(Here); }

    // Runs mkdata on the copy; its messages land in Output.
    int RUN(const std::string& Options = "") {
        // The shell splits Options, so one string can carry several arguments. 2>&1 puts the error
        // stream into the same pipe, and that is how complaints reach Output.
        std::string Command = std::string(ZUMBRAK_MKDATA) + " --data " + (Here / "data").string() +
                              " --out " + (Here / "out").string() + " " + Options + " 2>&1";
        FILE* Pipe = popen(Command.c_str(), "r");
        // Output holds the latest run only, so a test with several runs must check the messages of
        // one before starting the next.
        Output.clear();
        char Buffer[512];
        while (std::fgets(Buffer, sizeof Buffer, Pipe) != nullptr) Output += Buffer;
        // pclose waits for the tool to end and yields a wait status, not an exit code. A tool
        // ended by a signal gives -1, which matches neither the 0 nor the 1 the tests expect.
        int Status = pclose(Pipe);
        return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    }
    void WRITE(const std::string& File, const std::string& Text) {
        // The stream is a temporary, closed and flushed at the end of the statement, so the tool
        // started next sees the whole text.
        std::ofstream(Here / "data" / File, std::ios::binary) << Text;
    }
    // Replaces the first occurrence of From in a source file.
    void EDIT(const std::string& File, const std::string& From, const std::string& To) {
        std::string Text = FILE_BYTES(Here / "data" / File);
        size_t At = Text.find(From);
        // Without this check a fixture whose wording had changed would be left as it was, and a
        // fault test would then run on good data.
        ASSERT_NE(At, std::string::npos) << File << ": " << From;
        WRITE(File, Text.replace(At, From.size(), To));
    }
    std::string BUILT(const std::string& Name) { return FILE_BYTES(Here / "out" / Name); }

    fs::path Here;
    std::string Output;
};

TEST_F(Mkdata, NotesBecomeTwiceTheirFrequency) {
    WRITE("music/melody.txt", "# a test tune\nA4 - C4 F#5  # F#5 is a note, the rest a comment\n"
                              "Bb3 B#3 Cb4 B8 B9\n");
    ASSERT_EQ(RUN(), 0) << Output;
    std::string Sound = BUILT("sound.bin");
    std::vector<int> Words;
    // WORD_AT gives a signed value; the cast turns a word above 32767 back into the positive
    // number that was stored.
    for (size_t I = 0; I + 1 < Sound.size(); I += 2) Words.push_back(uint16_t(WORD_AT(Sound, I)));
    // Words are rounded to the nearest whole number: C4 is 261.63 Hz, doubled 523.25, stored as
    // 523. A rest is 0. B#3 crosses the octave upwards and equals C4, while Cb4 crosses it
    // downwards to B3, 246.94 Hz, giving 494.
    EXPECT_EQ(Words, (std::vector<int>{880, 0, 523, 1480, 466, 523, 494, 15804, 31609}));
}

TEST_F(Mkdata, PalettesTakeIncludesGradientsAndOverrides) {
    // Later lines win over earlier ones. The gradient alone would put 101 halfway, near 50 100
    // 127, but the last line replaces it, and the line for colour 1 stands over anything included.
    WRITE("palettes/logo.txt", "include common.txt\n"
                               "100-102 0 0 0 100 200 255   # a gradient\n"
                               "1 9 8 7\n"
                               "101 1 2 3\n");
    ASSERT_EQ(RUN(), 0) << Output;
    std::string Archive = BUILT("zumbrak.bin");
    auto COLOUR = [&](int Index) {
        size_t At = RESOURCE_OFFSET("logo.rgb") + 3 * Index;
        return std::vector<int>{uint8_t(Archive[At]), uint8_t(Archive[At + 1]),
                                uint8_t(Archive[At + 2])};
    };
    EXPECT_EQ(COLOUR(100), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(COLOUR(101), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(COLOUR(102), (std::vector<int>{100, 200, 255}));
    EXPECT_EQ(COLOUR(1), (std::vector<int>{9, 8, 7}));
    EXPECT_EQ(COLOUR(40), (std::vector<int>{96, 0, 0})) << "from the included file";
    EXPECT_EQ(COLOUR(200), (std::vector<int>{0, 0, 0})) << "not listed";
}

TEST_F(Mkdata, PictureDescriptionsDrawInOrder) {
    // The rectangle is given as x, y, width, height and colour, so it covers columns 10 to 12 and
    // rows 20 to 21, and (13, 21) keeps the fill. The disk is 15 by 13, which puts its middle at
    // 100 + 7, 100 + 6.
    WRITE("pictures/logo.txt", "fill 7\nrect 10 20 3 2 9\nsprite disk.ani 0 100 100\n"
                               "text 200 50 5 aI\n");
    ASSERT_EQ(RUN(), 0) << Output;
    std::string Archive = BUILT("zumbrak.bin");
    auto PIXEL = [&](int X, int Y) {
        // Pixels are stored row by row, 320 to a row, so (10, 20) lies 6410 bytes into the
        // picture.
        return uint8_t(Archive[RESOURCE_OFFSET("logo.pic") + Y * 320 + X]);
    };
    EXPECT_EQ(PIXEL(0, 0), 7);
    EXPECT_EQ(PIXEL(10, 20), 9);
    EXPECT_EQ(PIXEL(12, 21), 9);
    EXPECT_EQ(PIXEL(13, 21), 7);
    EXPECT_EQ(PIXEL(100, 100), 7) << "a transparent pixel of the disk";
    EXPECT_EQ(PIXEL(107, 106), 6) << "the disk's middle";
    // "a" is a small capital under two blank rows; "I" a 3-wide capital one pixel after it.
    EXPECT_EQ(PIXEL(201, 52), 5);
    EXPECT_EQ(PIXEL(201, 50), 7);
    EXPECT_EQ(PIXEL(207, 50), 5);
}

TEST_F(Mkdata, FaultsInTheDataAreNamed) {
    const std::string Wall(22, '#');
    const struct {
        const char* File;
        std::string From, To;
        const char* Message;
    } Cases[] = {
        {"maps/sector00.txt", "#P.oo", ".P.oo",
         "sector00.are: the cell at column 0, row 1 of the outer ring is not wall"},
        {"maps/sector01.txt", "#P.o.o", "#P.P.o", "sector01.are: 2 player cells"},
        {"maps/sector02.txt", "#P.oo.K", "#P.oo..",
         "sector02.are: 0 key cells, a map has exactly one"},
        {"maps/sector03.txt", "#M...", "#M#..",
         "sector03.are: the cell at column 1, row 13 cannot be reached from the player"},
        {"maps/sector04.txt", "#Po.o", "#PX.o", "maps/sector04.txt:2: 'X' is not a map character"},
        {"maps/sector00.txt", Wall + "\n" + Wall + "\n", Wall + "\n",
         "maps/sector00.txt: a map has 16 rows, found 15"},
        {"sprites/man_l.txt", "frame 15 13 mouth 20", "frame 15 12 mouth 20", "man_l.txt:"},
        {"sprites/key.txt", "legend C 7", "legend C 7 # a comment\nlegend c",
         "sprites/key.txt:4: expected 'legend <character> <palette index>'"},
        {"sprites/kill.txt", "legend O 10", "legend O 300",
         "sprites/kill.txt:3: 300 is outside 0 to 255"},
        {"sprites/font.txt", "frame 5 7 a\n", "frame 9 7 a\n", "font.txt:"},
        {"patterns/speed.atr.txt", "14 14 14 14 14 14 14 14\n", "",
         "patterns/speed.atr.txt: a pattern has 11 rows, found 10"},
        {"music/melody.txt", "C5 E5", "C5 H5", "music/melody.txt:2: 'H5' is not a note name"},
        {"music/melody.txt", "C5 E5", "C0 E5", "music/melody.txt:2: C0 is too low to sound"},
        {"palettes/common.txt", "0 0 0 0", "0 0 0",
         "palettes/common.txt:2: expected '<index> <r> <g> <b>'"},
        {"palettes/info.txt", "include common.txt", "include nowhere.txt",
         "palettes/info.txt:2: cannot read included file 'nowhere.txt'"},
        {"pictures/info.txt", "fill 44", "fill 44\nline 1 2 3",
         "pictures/info.txt:3: expected fill, rect, walls, sprite or text"},
        {"pictures/sector00.txt", "walls sector00.are", "walls sector09.are",
         "pictures/sector00.txt:3: no map 'sector09.are'"},
    };
    for (const auto& Case : Cases) {
        // A fresh copy for each case keeps one fault from being reported in place of the next. It
        // also gives an empty output folder, without which the check for a missing archive would
        // prove nothing.
        SetUp();
        EDIT(Case.File, Case.From, Case.To);
        std::string Expected = Case.Message;
        EXPECT_EQ(RUN(), 1) << Case.File;
        EXPECT_NE(Output.find(Expected), std::string::npos) << Output;
        EXPECT_FALSE(fs::exists(Here / "out" / "zumbrak.bin")) << Case.File;
        TearDown();
    }
}

TEST_F(Mkdata, FigureAndFontRulesAreChecked) {
    // Drops a man_l frame: 5 frames.
    std::string Man = FILE_BYTES(Here / "data/sprites/man_l.txt");
    // Cutting at the last "frame " removes exactly one frame and leaves the others whole.
    WRITE("sprites/man_l.txt", Man.substr(0, Man.rfind("frame ")));
    EXPECT_EQ(RUN(), 1);
    EXPECT_NE(Output.find("man_l.ani: 5 frames, it needs 6"), std::string::npos) << Output;
    // The figure is put back first, so the next run can fail only because of the font.
    WRITE("sprites/man_l.txt", Man);
    // Without the padding frame the font is short of its 4,039 bytes.
    std::string Font = FILE_BYTES(Here / "data/sprites/font.txt");
    // The padding frame takes 4 + 53 * 30 = 1594 bytes, and 4039 - 1594 = 2445.
    WRITE("sprites/font.txt", Font.substr(0, Font.find("frame 53 30")));
    EXPECT_EQ(RUN(), 1);
    EXPECT_NE(Output.find("font.ani: 2445 bytes, the archive directory needs exactly 4039"),
              std::string::npos)
        << Output;
}

// A frame one pixel wide, all transparent.
std::string ONE_COLUMN(int Rows) {
    std::string Text;
    for (int I = 0; I < Rows; I++) Text += ".\n";
    return Text;
}

TEST_F(Mkdata, RelaxedDataMayBreakTheMapRulesButNotTheSizes) {
    // The new row opens the outer wall, adds a second player and drops the key, but has the same
    // length, so the map keeps its width and only the map rules are broken.
    EDIT("maps/sector00.txt", "#P.oo.K..C", ".P.oo.P.MM");
    EXPECT_EQ(RUN(), 1);
    EXPECT_EQ(RUN("--relaxed"), 0) << Output;
    EXPECT_EQ(BUILT("zumbrak.bin").size(), 1079625u);
    std::string Disk = FILE_BYTES(Here / "data/sprites/disk.txt");
    size_t Frame = Disk.find("frame 15 13");
    // The extra frame takes 4 + 13 = 17 bytes, and 8758 + 17 = 8775. The broken map is still in
    // place, so this run also needs --relaxed to get as far as a complaint about size alone.
    WRITE("sprites/disk.txt",
          Disk.substr(0, Frame) + "frame 1 13\n" + ONE_COLUMN(13) + Disk.substr(Frame));
    EXPECT_EQ(RUN("--relaxed"), 1);
    EXPECT_NE(Output.find("disk.ani: 8775 bytes, the archive directory needs exactly 8758"),
              std::string::npos)
        << Output;
}

// Patterns are never made by code, so a folder without one lacks it whatever art is linked.
TEST_F(Mkdata, AFolderLackingSourcesBuildsNothing) {
    fs::remove(Here / "data/patterns/speed.atr.txt");
    EXPECT_EQ(RUN(), 1);
    EXPECT_NE(Output.find("speed.atr (patterns/speed.atr.txt)"), std::string::npos) << Output;
    // --allow-incomplete changes the exit status only: the lacking source is still named and no
    // archive is written.
    EXPECT_EQ(RUN("--allow-incomplete"), 0) << Output;
    EXPECT_NE(Output.find("speed.atr (patterns/speed.atr.txt)"), std::string::npos) << Output;
    EXPECT_FALSE(fs::exists(Here / "out" / "zumbrak.bin"));
}

// PNG: the signature, then the IHDR chunk with the width and height.
std::pair<int, int> PNG_SIZE(const fs::path& Path) {
    std::string Bytes = FILE_BYTES(Path);
    // Anything too short or without the signature, a missing file included, gives 0 by 0, which
    // fails the size checks of the caller.
    if (Bytes.size() < 24 || Bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto BIG = [&](size_t At) {
        return int(uint8_t(Bytes[At]) << 24 | uint8_t(Bytes[At + 1]) << 16 |
                   uint8_t(Bytes[At + 2]) << 8 | uint8_t(Bytes[At + 3]));
    };
    // 8 bytes of signature, 4 of chunk length and 4 of chunk type come first, so the width is at
    // 16 and the height at 20, both high byte first.
    return {BIG(16), BIG(20)};
}

TEST_F(Mkdata, PreviewsShowEveryPictureAndEveryAnimation) {
    ASSERT_EQ(RUN("--preview " + (Here / "preview").string()), 0) << Output;
    int Pictures = 0, Sheets = 0;
    for (const ArchiveEntry& Entry : ArchiveDirectory) {
        std::string Name = Entry.Name;
        fs::path Png = Here / "preview" / (Name.substr(0, Name.rfind('.')) + ".png");
        if (Name.ends_with(".pic")) {
            EXPECT_EQ(PNG_SIZE(Png), std::make_pair(320, 200)) << Png;
            Pictures++;
        } else if (Name.ends_with(".ani")) {
            EXPECT_GT(PNG_SIZE(Png).first, 15 * 4) << Png;
            Sheets++;
        }
    }
    // The counts make sure the loop met its pictures and animations; with no matching names it
    // would check nothing and pass.
    EXPECT_EQ(Pictures, 16);
    EXPECT_EQ(Sheets, 14);
}

} // namespace
