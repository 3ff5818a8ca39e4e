// Loading animations: the progress lines, the reports for counts and sizes no block can
// hold, what malformed files give, and releasing the whole set.
#include "resources/animation.h"

#include <algorithm>
#include <cstring>

#include "support/scratch_fixture.h"

namespace {

using scratch::PUT_FILE;
using scratch::Watcher;
using scratch::WORD;

const std::string Memory = "Nedostatok volnej pam\x84te !";

std::string FRAME(int Width, int Height, char Pixel = 1) {
    int Pixels = std::max(0, Width) * std::max(0, Height);
    return WORD(Width) + WORD(Height) + std::string(Pixels, Pixel);
}

std::string ANIMATION(int Count, int Width = 15, int Height = 13) {
    std::string Bytes = WORD(Count);
    for (int I = 0; I < Count; I++) Bytes += FRAME(Width, Height, char(I + 1));
    return Bytes;
}

// The archive's first resource is "man_l.ani", at offset 0.
int16_t LoadedCount;
AniFrame* Loaded;
int LoadFirst(int, char**) {
    pc::clrscr();
    Loaded = LOAD_ANI("man_l.ani", LoadedCount);
    return 1;
}

class LoadAni : public scratch::Directory {
  protected:
    // Runs LOAD_ANI on the bytes and gives the exit status; the host watches row 2, the
    // percentage line.
    int RUN(const std::string& Bytes) {
        PUT_FILE("zumbrak.bin", Bytes);
        Machine = std::make_unique<pc::Machine>(&Host);
        return Machine->run(LoadFirst, {"zumbrak"});
    }
    bool SEEN(const std::string& Text) const {
        return std::find(Host.Seen.begin(), Host.Seen.end(), Text) != Host.Seen.end();
    }
    Watcher Host{2};
    std::unique_ptr<pc::Machine> Machine;
};

std::string PROGRESS(const char* Value) {
    return std::string("Zatial m\xA0m ") + Value + " % prec\xA1tanych";
}

TEST_F(LoadAni, ShowsTheNameAndEveryPercentageOfASixFrameFile) {
    ASSERT_EQ(RUN(ANIMATION(6)), 1);
    EXPECT_EQ(Watcher::ROW(*Machine, 0), "");
    EXPECT_EQ(Watcher::ROW(*Machine, 1), "man_l.ani");
    std::vector<std::string> Values;
    for (const std::string& Text : Host.Seen)
        if (Text.find("tanych") != std::string::npos) Values.push_back(Text);
    EXPECT_EQ(Values,
              (std::vector<std::string>{PROGRESS("16.7"), PROGRESS("33.3"), PROGRESS("50.0"),
                                        PROGRESS("66.7"), PROGRESS("83.3"), PROGRESS("100.0")}));
    // Light grey name, light red words, a white number.
    EXPECT_EQ(Machine->vga.cell(0, 1) >> 8, 7);
    EXPECT_EQ(Machine->vga.cell(0, 2) >> 8, 12);
    EXPECT_EQ(Machine->vga.cell(11, 2) >> 8, 15);
    EXPECT_EQ(Machine->vga.cell(19, 2) >> 8, 12);
    EXPECT_EQ(pc::wherey(), 3);
    ASSERT_EQ(LoadedCount, 6);
    EXPECT_EQ(Loaded[5].Width, 15);
    EXPECT_EQ(Loaded[5].Height, 13);
    EXPECT_EQ(Loaded[5].Pixels[194], 6);
}

TEST_F(LoadAni, AOneFrameFileShowsAHundredAtOnce) {
    ASSERT_EQ(RUN(ANIMATION(1, 3, 2)), 1);
    EXPECT_EQ(Watcher::ROW(*Machine, 2), PROGRESS("100.0"));
    EXPECT_FALSE(SEEN(PROGRESS("50.0")));
}

TEST_F(LoadAni, CountsNoBlockCanHoldEndBeforeTheNameLine) {
    for (int Count : {0, 8192, -1}) {
        Host = Watcher{1};
        EXPECT_EQ(RUN(WORD(Count) + FRAME(15, 13)), 0) << Count;
        EXPECT_EQ(Watcher::MESSAGE(*Machine), Memory) << Count;
        EXPECT_FALSE(SEEN("man_l.ani")) << Count;
    }
}

// 8,191 of the PC's 8-byte frame records fit a block: the table is taken and loading
// begins, until this file runs out after its one frame.
TEST_F(LoadAni, CountsUpTo8191GetTheirFrameTable) {
    for (int Count : {4096, 8191}) {
        Host = Watcher{2};
        EXPECT_EQ(RUN(WORD(Count) + FRAME(15, 13)), 0) << Count;
        EXPECT_TRUE(SEEN(PROGRESS("0.0"))) << Count;
        EXPECT_EQ(Watcher::MESSAGE(*Machine), Memory) << Count;
    }
}

TEST_F(LoadAni, AZeroPixelFrameEndsAfterThePercentagesBeforeIt) {
    ASSERT_EQ(RUN(WORD(3) + FRAME(15, 13) + FRAME(15, 13) + FRAME(0, 13)), 0);
    EXPECT_TRUE(SEEN(PROGRESS("33.3")));
    EXPECT_TRUE(SEEN(PROGRESS("66.7")));
    EXPECT_FALSE(SEEN(PROGRESS("100.0")));
    EXPECT_EQ(Watcher::MESSAGE(*Machine), Memory);
}

// Frames no drawing could walk safely: refused with the memory report, never wrapped
// into a smaller block.
TEST_F(LoadAni, MalformedFramesAreRefused) {
    const struct {
        const char* What;
        std::string Bytes;
    } Cases[] = {
        {"width x height above 65,535", WORD(1) + FRAME(300, 300)},
        {"a product that wraps to a small block", WORD(1) + FRAME(256, 257)},
        {"negative width", WORD(1) + FRAME(-1, 1)},
        {"negative height", WORD(1) + FRAME(4, -4)},
        {"the file ends before a frame", WORD(2) + FRAME(15, 13)},
        {"an empty file", ""},
    };
    for (const auto& Case : Cases) {
        Host = Watcher{2};
        EXPECT_EQ(RUN(Case.Bytes), 0) << Case.What;
        EXPECT_EQ(Watcher::MESSAGE(*Machine), Memory) << Case.What;
    }
}

TEST_F(LoadAni, ShortPixelsKeepTheirZeroBytes) {
    ASSERT_EQ(RUN(WORD(1) + WORD(4) + WORD(2) + "\x05\x06\x07"), 1);
    ASSERT_EQ(LoadedCount, 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Loaded[0].Pixels), 8),
              std::string("\x05\x06\x07\0\0\0\0\0", 8));
}

// Figures are drawn in a 15 x 13 box whatever their frame says: a smaller frame's block
// holds the whole box, transparent past its own pixels (the sanitizer build sees a read
// past a smaller block).
TEST_F(LoadAni, AFrameSmallerThanTheFigureBoxHoldsAWholeBox) {
    ASSERT_EQ(RUN(WORD(1) + FRAME(3, 2, 9)), 1);
    ASSERT_EQ(LoadedCount, 1);
    EXPECT_EQ(Loaded[0].Width, 3);
    EXPECT_EQ(Loaded[0].Height, 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Loaded[0].Pixels), 7),
              std::string("\x09\x09\x09\x09\x09\x09\0", 7));
    EXPECT_EQ(*std::max_element(Loaded[0].Pixels + 6, Loaded[0].Pixels + 15 * 13), 0);
}

TEST_F(LoadAni, TheWholeSetIsLoadedAndReleasedToTheLastBlock) {
    PUT_FILE("zumbrak.bin", ANIMATION(44, 8, 11));
    pc::Machine Machine;
    uint32_t Before = pc::coreleft();
    size_t Blocks = Machine.dos.blocks();
    AniObject* Set = nullptr;
    ALLOC_ANISET(Set);
    AniNameTable Names;
    FILL_ANI_NAMES(Names);
    EXPECT_STREQ(Names[0], "man_l.ani");
    EXPECT_STREQ(Names[AniFont], "font.ani");
    EXPECT_STREQ(Names[AniClock], "clock.ani");
    // The archive holds only its first resource, a 44-frame animation: each object loads it.
    for (int I = 0; I < AniSetSize; I++) Set[I].Frames = LOAD_ANI("man_l.ani", Set[I].Count);
    EXPECT_EQ(Machine.dos.blocks(), Blocks + 1 + AniSetSize * 45);
    FREE_ANISET(Set);
    EXPECT_EQ(Set, nullptr);
    EXPECT_EQ(Machine.dos.blocks(), Blocks);
    EXPECT_EQ(pc::coreleft(), Before);
}

} // namespace
