// The text screen as UTF-8 and the PNG files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "host/render/render.h"
#include "support/headless_run.h"

namespace {

// Feeds hand-made text screens to the UTF-8 converter, and small images to the PNG writer. A test
// fills the cell array through write() or directly, then passes display, which refers to that same
// array. Display points into its own object, so a copied Cells would still show the original's
// cells. The PNG tests read the written file back and compare size and pixels.
struct Cells {
    uint16_t cells[pc::Vga::MaxColumns * pc::Vga::MaxRows];
    pc::Display display;
    explicit Cells(int rows) {
        // The low byte is the character, 0x20 for a space, and the high byte its colours, here
        // 0x07.
        for (uint16_t& cell : cells) cell = 0x0720;
        display.rows = rows;
        display.cells = cells;
    }
    void write(int column, int row, const char* text) {
        // The cast through uint8_t keeps bytes such as 0x84 from being sign-extended over the
        // colour byte.
        for (; *text; text++)
            cells[row * pc::Vga::MaxColumns + column++] = uint16_t(uint8_t(*text) | 0x1F00);
    }
};

TEST(TextLines, OneUtf8LinePerRowWithTrailingBlanksCut) {
    Cells screen(25);
    screen.write(0, 0, "Nedostatok volnej pam\x84te !   ");
    screen.write(2, 1, "\xC9\xCD\xBB \xB0\xDB\xFE");
    // 0xFF is the no-break space of code page 437; at the end of a row it is cut like a space.
    screen.write(0, 24, "\xF9 end\xFF\xFF");
    screen.cells[79] = 0x0700; // a null character at the far right counts as blank
    std::string lines = render::text_lines(screen.display);
    std::string expected =
        "Nedostatok volnej pam\u00e4te !\n  \u2554\u2550\u2557 \u2591\u2588\u25a0\n";
    // Blank rows keep their line break: rows 2 to 23 add 22 empty lines between the two written
    // rows and the last.
    for (int row = 2; row < 24; row++) expected += "\n";
    expected += "\u2219 end\n";
    EXPECT_EQ(lines, expected);
}

TEST(TextLines, FiftyRowsAndAFullRow) {
    Cells screen(50);
    // Fills the last row to its final column, so nothing may be cut; each line character takes
    // three bytes in UTF-8, 240 in all.
    for (int column = 0; column < 80; column++)
        screen.cells[49 * pc::Vga::MaxColumns + column] = 0x07C4;
    std::string lines = render::text_lines(screen.display);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 50);
    std::string full;
    for (int column = 0; column < 80; column++) full += "\u2500";
    EXPECT_EQ(lines.substr(lines.size() - full.size() - 1), full + "\n");
}

TEST(TextLines, NoneInGraphics) {
    Cells screen(25);
    screen.display.mode = pc::ModeGraphics320x200;
    EXPECT_EQ(render::text_lines(screen.display), "");
}

TEST(WritePng, RoundTripsEveryPixel) {
    render::Image image{7, 3, {}};
    // The odd multiplier makes all 21 colours differ, and the largest product, 20 * 0x0B0D07 =
    // 0xDD048C, still fits 24 bits.
    for (int i = 0; i < 21; i++) image.pixels.push_back(uint32_t(i) * 0x0B0D07 ^ 0xA05F10);
    auto path = std::filesystem::temp_directory_path() /
                ("zumbrak-png-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(render::write_png(path.string(), image));
    render::Image back = support::read_png(path);
    std::filesystem::remove(path);
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.pixels, image.pixels);
}

TEST(WritePng, FailsWhereItCannotWrite) {
    render::Image image{1, 1, {0}};
    EXPECT_FALSE(render::write_png("/nonexistent-directory/x.png", image));
    // An image without pixels must fail whatever the path.
    EXPECT_FALSE(render::write_png("/tmp/zumbrak-empty.png", render::Image{}));
}

} // namespace
