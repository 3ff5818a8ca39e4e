// Palettes, pictures and patterns read from the basic test archive, and what a short
// archive leaves in place.
#include "resources/picture.h"

#include <cstring>

#include "base/directory.h"
#include "machine/vga.h"
#include "support/scratch_fixture.h"

namespace {

using scratch::FILE_BYTES;
using scratch::PUT_FILE;

const std::string BasicArchive = ZUMBRAK_BINARY_DIR "/tests/data/basic/zumbrak.bin";

class Pictures : public scratch::Directory {
  protected:
    // The base SetUp comes first, then the archive is copied to the name the program opens. A
    // wrong size is a fatal failure here, so the test body is skipped.
    void SetUp() override {
        scratch::Directory::SetUp();
        PUT_FILE("zumbrak.bin", FILE_BYTES(BasicArchive));
        ASSERT_EQ(FILE_BYTES("zumbrak.bin").size(), 1079625u) << "build fixture_data first";
    }
};

bool DAC_BLACK(const pc::Machine& Machine) {
    for (int I = 0; I < 256; I++)
        for (int C = 0; C < 3; C++)
            if (Machine.vga.dac()[I][C] != 0) return false;
    return true;
}

// The colours must still be black once the picture is on the screen. Its palette comes back only
// in the caller's buffer, ready for a later fade.
TEST_F(Pictures, APictureArrivesOnTheScreenBehindBlackColours) {
    pc::Machine Machine;
    SET_VIDEO_MODE(0x13);
    uint8_t Palette[PaletteBytes] = {};
    LOAD_PICTURE("sector02", Palette);
    EXPECT_TRUE(DAC_BLACK(Machine));
    // sector02: its own floor colour 62, walls in 1, the status bar in 2.
    const uint8_t* Screen = pc::video_memory();
    EXPECT_EQ(Screen[0], 1);
    EXPECT_EQ(Screen[12 * 320 + 14], 62);
    EXPECT_EQ(Screen[199 * 320 + 319], 2);
    // Entry 62 takes bytes 186 to 188, as each entry is three bytes. The 128 below is more than a
    // six-bit DAC component can hold, so the buffer keeps the wider values of the file.
    EXPECT_EQ(std::vector<uint8_t>(Palette + 3 * 62, Palette + 3 * 63),
              (std::vector<uint8_t>{20, 0, 40}));
    EXPECT_EQ(Palette[3 * 1], 128);
}

TEST_F(Pictures, LoadingAPaletteLeavesTheColoursShown) {
    pc::Machine Machine;
    SET_VIDEO_MODE(0x13);
    uint8_t Before[256][3];
    std::memcpy(Before, Machine.vga.dac(), sizeof Before);
    uint8_t Palette[PaletteBytes] = {};
    LOAD_RGB(Palette, "logo.rgb");
    EXPECT_EQ(std::memcmp(Before, Machine.vga.dac(), sizeof Before), 0);
    EXPECT_EQ(Palette[3 * 40], 96);
}

TEST_F(Pictures, PatternsAndPicturesReadTheirOwnBytes) {
    pc::Machine Machine;
    // One guard byte follows the pattern: bytes 0 to 87 are loaded, and byte 88 must still hold
    // 0xEE. The picture below is checked in the same way.
    uint8_t Pattern[PatternBytes + 1];
    std::memset(Pattern, 0xEE, sizeof Pattern);
    LOAD_PATTERN(Pattern, "sector.set");
    EXPECT_EQ(Pattern[0], 13);
    EXPECT_EQ(Pattern[87], 13);
    EXPECT_EQ(Pattern[88], 0xEE);
    std::vector<uint8_t> Picture(PictureBytes + 1, 0xEE);
    LOAD_PIC("help01.pic", Picture.data());
    EXPECT_EQ(Picture[0], 47);
    EXPECT_EQ(Picture[PictureBytes], 0xEE);
}

TEST_F(Pictures, AShortArchiveLeavesTheRestAsItWas) {
    std::string Archive = FILE_BYTES("zumbrak.bin");
    // The archive ends 40 bytes into the pattern, so index 39 is the last one read and 40 to 87
    // keep their 0xEE.
    PUT_FILE("zumbrak.bin", Archive.substr(0, RESOURCE_OFFSET("sector.set") + 40));
    pc::Machine Machine;
    uint8_t Pattern[PatternBytes];
    std::memset(Pattern, 0xEE, sizeof Pattern);
    LOAD_PATTERN(Pattern, "sector.set");
    EXPECT_EQ(Pattern[39], 13);
    EXPECT_EQ(Pattern[40], 0xEE);
    EXPECT_EQ(Pattern[87], 0xEE);
}

TEST_F(Pictures, TheTemporaryPictureBlockIsGivenBack) {
    pc::Machine Machine;
    SET_VIDEO_MODE(0x13);
    size_t Blocks = Machine.dos.blocks();
    SHOW_PIC("end.pic");
    // Offset 32000 is row 100, column 0.
    EXPECT_EQ(pc::video_memory()[32000], 50);
    EXPECT_EQ(Machine.dos.blocks(), Blocks);
}

} // namespace
