// The renderer: DAC expansion, the text colours, blinking, the cursor, the ninth column
// and the block elements, and the image sizes of every mode.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/render/font.h"
#include "host/render/render.h"

namespace {

// A text screen of blanks in attribute 07h, drawn through a Display of its own.
struct TextScreen {
    // The display points into this array, so a copied TextScreen would still draw from the
    // original's cells. Rows lie MaxColumns apart whatever the number of rows shown.
    uint16_t cells[pc::Vga::MaxColumns * pc::Vga::MaxRows];
    pc::Display display;

    explicit TextScreen(int rows = 25) {
        for (uint16_t& cell : cells) cell = 0x0720;
        display.mode = pc::ModeText80x25;
        display.rows = rows;
        display.cells = cells;
        // The cursor is drawn in the foreground colour and would spoil the pixel counts, so tests
        // that want it switch it on.
        display.cursor_visible = false;
    }
    void put(int column, int row, uint8_t character, uint8_t attribute) {
        // The shift binds tighter than the or: 'x' (78h) in attribute 1Eh gives 1E78h.
        cells[row * pc::Vga::MaxColumns + column] = uint16_t(character | attribute << 8);
    }
};

constexpr uint64_t FrameClocks = pc::cost::ClocksPerSecond / 70;

// The clock in the middle of a 70 Hz frame.
uint64_t frame(uint64_t n) {
    // Half a frame is added so that the rounding of the division cannot push the clock over a
    // frame boundary into the neighbouring frame.
    return n * pc::cost::ClocksPerSecond / 70 + FrameClocks / 2;
}

// The pixels of one cell, row after row.
std::vector<uint32_t> cell_pixels(const render::Image& image, int column, int row, int width,
                                  int height) {
    // The cell size has to match the screen's rows: 9 by 16 for 25 rows, 8 by 8 for 50. Cell (3,
    // 2) of the first kind starts at x = 27, y = 32, which is pixel 32 * 720 + 27 = 23,067. In the
    // result, pixel (x, y) of the cell is at y * width + x.
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            pixels.push_back(
                image.pixels[size_t(row * height + y) * image.width + column * width + x]);
    return pixels;
}

int count(const std::vector<uint32_t>& pixels, uint32_t colour) {
    return int(std::count(pixels.begin(), pixels.end(), colour));
}

TEST(Expand6, ScalesSixBitsToEight) {
    // These values follow from shifting left by two and filling the low bits with the top two: 15h
    // gives 54h + 01h = 55h, 20h gives 80h + 02h = 82h. That way 3Fh reaches the full FFh, where a
    // plain shift would stop at FCh.
    const std::pair<uint8_t, uint8_t> cases[] = {{0x00, 0x00}, {0x01, 0x04}, {0x15, 0x55},
                                                 {0x2A, 0xAA}, {0x20, 0x82}, {0x3F, 0xFF}};
    for (auto [six, eight] : cases) EXPECT_EQ(render::expand6(six), eight) << int(six);
}

TEST(RenderDisplay, SizesOfEveryMode) {
    TextScreen text25(25), text50(50);
    render::Image a = render::render_display(text25.display);
    render::Image b = render::render_display(text50.display);
    // Both modes have 80 columns and 400 lines: 80 * 9 by 25 * 16, and 80 * 8 by 50 * 8. The ninth
    // column accounts for the difference in width.
    EXPECT_EQ(std::make_pair(a.width, a.height), std::make_pair(720, 400));
    EXPECT_EQ(std::make_pair(b.width, b.height), std::make_pair(640, 400));
    EXPECT_EQ(a.pixels.size(), 720u * 400u);
    EXPECT_EQ(b.pixels.size(), 640u * 400u);
}

TEST(RenderDisplay, GraphicsGoThroughTheDac) {
    std::vector<uint8_t> plane(64000, 0);
    uint8_t dac[256][3] = {};
    dac[5][0] = 0x2A, dac[5][1] = 0x15, dac[5][2] = 0x3F;
    // Colour 0 is given a little red so that a renderer taking index 0 for black would fail.
    dac[0][0] = 0x01;
    // The two set pixels are the last of the plane and (1, 1), at 320 + 1; a wrong row length
    // would move them.
    plane[199 * 320 + 319] = 5;
    plane[321] = 5;
    pc::Display display;
    display.mode = pc::ModeGraphics320x200;
    display.plane = plane.data();
    display.dac = dac;
    render::Image image = render::render_display(display);
    ASSERT_EQ(std::make_pair(image.width, image.height), std::make_pair(320, 200));
    // Red is the high byte of a pixel: 2Ah, 15h, 3Fh expand to AAh, 55h, FFh.
    EXPECT_EQ(image.pixels[199 * 320 + 319], 0xAA55FFu);
    EXPECT_EQ(image.pixels[321], 0xAA55FFu);
    EXPECT_EQ(image.pixels[0], 0x040000u);
}

// The foreground and background an attribute shows, with blinking on and off, in the
// visible phase of the blink.
TEST(RenderDisplay, AttributeColours) {
    // The low four bits choose the foreground and bits 4 to 6 the background. Bit 7 depends on the
    // blink setting: 8Ch has a black background while it means blinking, and the dark grey of
    // colour 8 once it means a bright background. Colour 6 is brown, AA5500h, with its green
    // halved.
    struct Case {
        uint8_t attribute;
        bool blink;
        uint32_t foreground, background;
    } cases[] = {
        {0x07, true, 0xAAAAAA, 0x000000},  {0x1E, true, 0xFFFF55, 0x0000AA},
        {0x06, true, 0xAA5500, 0x000000},  {0x4F, true, 0xFFFFFF, 0xAA0000},
        {0x8C, true, 0xFF5555, 0x000000},  {0xF0, true, 0x000000, 0xAAAAAA},
        {0x8C, false, 0xFF5555, 0x555555}, {0xF0, false, 0x000000, 0xFFFFFF},
        {0x78, false, 0x555555, 0xAAAAAA},
    };
    for (const Case& c : cases) {
        TextScreen screen;
        screen.display.blink = c.blink;
        screen.put(3, 2, 0xDC, c.attribute); // lower half: the top is background
        // Pixel 0 is the top left corner, in the empty half. The last one is the bottom right, in
        // the ninth column, so that column has to be filled as well.
        auto pixels = cell_pixels(render::render_display(screen.display), 3, 2, 9, 16);
        EXPECT_EQ(pixels[0], c.background) << std::hex << int(c.attribute) << " blink " << c.blink;
        EXPECT_EQ(pixels.back(), c.foreground)
            << std::hex << int(c.attribute) << " blink " << c.blink;
    }
}

TEST(RenderDisplay, BlinkingHidesTheForegroundEverySixteenFrames) {
    // The foreground shows while frame / 16 is even, so 15 and 16, and 31 and 32, lie on either
    // side of a change. With blinking off the phase has no effect.
    struct Case {
        uint64_t frame;
        bool blink;
        bool shown;
    } cases[] = {
        {0, true, true},  {15, true, true},  {16, true, false}, {31, true, false},
        {32, true, true}, {16, false, true}, {31, false, true},
    };
    for (const Case& c : cases) {
        TextScreen screen;
        screen.display.blink = c.blink;
        screen.display.clock = frame(c.frame);
        // The two full blocks differ only in bit 7 of the attribute. The second has to stay lit in
        // every case, which shows that the phase acts on single cells and not on the whole screen.
        screen.put(0, 0, 0xDB, 0x8E);
        screen.put(1, 0, 0xDB, 0x0E);
        render::Image image = render::render_display(screen.display);
        auto blinking = cell_pixels(image, 0, 0, 9, 16);
        auto steady = cell_pixels(image, 1, 0, 9, 16);
        uint32_t blink_background = c.blink ? 0x000000 : 0x555555;
        // A full block has no background pixels of its own, so all 144 take one colour: the
        // foreground when shown, the background when hidden.
        EXPECT_EQ(count(blinking, c.shown ? 0xFFFF55 : blink_background), 9 * 16)
            << "frame " << c.frame << " blink " << c.blink;
        EXPECT_EQ(count(steady, 0xFFFF55), 9 * 16) << "frame " << c.frame;
    }
}

TEST(RenderDisplay, CursorIsTheTwoBottomLinesBlinkingEveryEightFrames) {
    for (int rows : {25, 50}) {
        int width = rows == 25 ? 9 : 8, height = rows == 25 ? 16 : 8;
        // Frames 7 and 8, and 15 and 16, lie on either side of a change: the cursor changes every
        // 8 frames, twice as often as blinking text.
        for (uint64_t n : {0, 7, 8, 15, 16}) {
            TextScreen screen(rows);
            screen.display.cursor_visible = true;
            screen.display.cursor_column = 79;
            screen.display.cursor_row = rows - 1;
            screen.display.clock = frame(n);
            // A blank has no lit pixels, so any light red in the cell comes from the cursor. Bit 7
            // of 1Ch is clear, which keeps character blinking out of the count. The last cell of
            // the screen also checks the far corner in both sizes.
            screen.put(79, rows - 1, ' ', 0x1C);
            auto pixels =
                cell_pixels(render::render_display(screen.display), 79, rows - 1, width, height);
            bool shown = (n / 8) % 2 == 0;
            EXPECT_EQ(count(pixels, 0xFF5555), shown ? 2 * width : 0)
                << "rows " << rows << " frame " << n;
            // The count alone would accept the right number of pixels anywhere, so the two bottom
            // lines are checked pixel by pixel. In the hidden phase the loop does not run.
            for (int x = 0; x < width && shown; x++) {
                EXPECT_EQ(pixels[size_t(height - 1) * width + x], 0xFF5555u);
                EXPECT_EQ(pixels[size_t(height - 2) * width + x], 0xFF5555u);
            }
        }
    }
    TextScreen hidden;
    hidden.put(0, 0, ' ', 0x1C);
    // The same attribute without a visible cursor must show no foreground at all.
    EXPECT_EQ(count(cell_pixels(render::render_display(hidden.display), 0, 0, 9, 16), 0xFF5555), 0);
}

// The ninth column repeats the eighth only for C0h-DFh.
TEST(RenderDisplay, NinthColumn) {
    // C0h is the first byte of the range; BFh and E0h are its neighbours on either side. BFh is a
    // corner and stays out all the same.
    struct Case {
        uint8_t character;
        bool repeats;
    } cases[] = {{0xC4, true},  {0xC0, true},  {0xCD, true},  {0xDA, true},
                 {0xBF, false}, {0xB3, false}, {0xE0, false}, {'_', false}};
    for (const Case& c : cases) {
        TextScreen screen;
        screen.put(0, 0, c.character, 0x0F);
        auto pixels = cell_pixels(render::render_display(screen.display), 0, 0, 9, 16);
        int lit_eighth = 0;
        for (int y = 0; y < 16; y++) {
            uint32_t eighth = pixels[size_t(y) * 9 + 7], ninth = pixels[size_t(y) * 9 + 8];
            lit_eighth += eighth == 0xFFFFFF;
            EXPECT_EQ(ninth, c.repeats ? eighth : 0u)
                << std::hex << int(c.character) << " line " << y;
        }
        // If the glyph's eighth column were empty, the comparison above would hold without any
        // repeating, so at least one lit pixel is required.
        if (c.repeats) {
            EXPECT_GT(lit_eighth, 0) << std::hex << int(c.character);
        }
    }
}

// The shades and half blocks fill the cell by geometry, the ninth column included.
TEST(RenderDisplay, BlockElementsFillTheWholeCell) {
    // Nine columns do not halve evenly: the left half takes 4 (4 * 16 = 64) and the right half 5
    // (5 * 16 = 80). The light and dark shades complete each other to a full cell: 40 + 104 = 144
    // and 16 + 48 = 64. The medium shade lights half of either.
    struct Case {
        uint8_t character;
        int lit25, lit50; // pixels of a 9x16 and an 8x8 cell
    } cases[] = {
        {0xDB, 144, 64}, {0xDC, 72, 32}, {0xDF, 72, 32}, {0xDD, 64, 32},
        {0xDE, 80, 32},  {0xB0, 40, 16}, {0xB1, 72, 32}, {0xB2, 104, 48},
    };
    for (const Case& c : cases) {
        for (int rows : {25, 50}) {
            int width = rows == 25 ? 9 : 8, height = rows == 25 ? 16 : 8;
            TextScreen screen(rows);
            // The position matters for the light and dark shades, whose pattern runs on over the
            // whole screen. Column 2 starts at pixel 18, an even one; a 9-pixel cell that starts
            // at an odd pixel can hold a different number of lit dots.
            screen.put(2, 2, c.character, 0x0F);
            auto pixels = cell_pixels(render::render_display(screen.display), 2, 2, width, height);
            EXPECT_EQ(count(pixels, 0xFFFFFF), rows == 25 ? c.lit25 : c.lit50)
                << std::hex << int(c.character) << std::dec << " rows " << rows;
        }
    }
    // Whole rows of the half blocks: the lower half starts at the middle line.
    TextScreen screen;
    screen.put(0, 0, 0xDC, 0x0F);
    screen.put(1, 0, 0xDD, 0x0F);
    render::Image image = render::render_display(screen.display);
    EXPECT_EQ(image.pixels[7 * 720 + 4], 0u);
    EXPECT_EQ(image.pixels[8 * 720 + 4], 0xFFFFFFu);
    EXPECT_EQ(image.pixels[9 + 3], 0xFFFFFFu);
    EXPECT_EQ(image.pixels[9 + 4], 0u);
}

// Neighbouring shade cells continue one pattern: the medium shade stays a checkerboard
// across the boundary between two 9-pixel cells.
TEST(RenderDisplay, ShadesJoinWithoutSeams) {
    TextScreen screen;
    // Three columns by two rows cover 27 by 32 pixels. The second cell starts at x = 9, an odd
    // pixel: a pattern begun afresh in each cell would light (9, 0), where the checkerboard wants
    // it dark. The dots therefore have to follow the position in the image.
    for (int column = 0; column < 3; column++)
        for (int row = 0; row < 2; row++) screen.put(column, row, 0xB1, 0x0F);
    render::Image image = render::render_display(screen.display);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 27; x++)
            EXPECT_EQ(image.pixels[size_t(y) * 720 + x], (x + y) % 2 == 0 ? 0xFFFFFFu : 0u)
                << x << "," << y;
}

// The box-drawing bytes are drawn from their lines: double lines stay double, and their
// corners, tees and crossings join inside and outside.
TEST(Fonts, BoxDrawingKeepsDoubleLines) {
    using Rows = std::vector<uint8_t>;
    // A glyph of 16 rows is 6 equal rows, 3 rows around the middle and 7 equal rows. Only the
    // first byte of top and bottom is used; middle is taken whole and needs three entries to make
    // 16.
    auto rows16 = [](Rows top, Rows middle, Rows bottom) {
        Rows rows(6, top[0]);
        rows.insert(rows.end(), middle.begin(), middle.end());
        rows.insert(rows.end(), 7, bottom[0]);
        return rows;
    };
    // Bit 7 is the leftmost pixel. A double upright is 24h, columns 2 and 5; a double level line
    // is the first and third of the middle rows. In the corner C9h the outer line starts at column
    // 2 (3Fh) and the inner one at column 5 (27h), with 20h between them. The crossing CEh keeps
    // its centre open: E7h, 00h, E7h. The single stem of D1h, 18h, starts below the lower line and
    // does not cross the gap.
    const std::pair<uint8_t, Rows> tall[] = {
        {0xC4, rows16({0x00}, {0x00, 0xFF, 0x00}, {0x00})},
        {0xCD, rows16({0x00}, {0xFF, 0x00, 0xFF}, {0x00})},
        {0xBA, rows16({0x24}, {0x24, 0x24, 0x24}, {0x24})},
        {0xC9, rows16({0x00}, {0x3F, 0x20, 0x27}, {0x24})},
        {0xBC, rows16({0x24}, {0xE4, 0x04, 0xFC}, {0x00})},
        {0xCE, rows16({0x24}, {0xE7, 0x00, 0xE7}, {0x24})},
        {0xB6, rows16({0x24}, {0x24, 0xE4, 0x24}, {0x24})},
        {0xD1, rows16({0x00}, {0xFF, 0x00, 0xFF}, {0x18})},
        {0xD7, rows16({0x24}, {0x24, 0xFF, 0x24}, {0x24})},
    };
    for (const auto& [byte, rows] : tall)
        EXPECT_EQ(Rows(render::Glyphs8x16[byte], render::Glyphs8x16[byte] + 16), rows)
            << std::hex << int(byte);
    // In the small font the three middle rows are 3 to 5, with three rows above and two below. For
    // BBh the outer line runs to column 5 (FCh), and the inner one turns down at column 2 (E4h).
    EXPECT_EQ(Rows(render::Glyphs8x8[0xCD], render::Glyphs8x8[0xCD] + 8),
              (Rows{0, 0, 0, 0xFF, 0, 0xFF, 0, 0}));
    EXPECT_EQ(Rows(render::Glyphs8x8[0xBB], render::Glyphs8x8[0xBB] + 8),
              (Rows{0, 0, 0, 0xFC, 0x04, 0xE4, 0x24, 0x24}));
}

TEST(Fonts, GlyphsComeFromTheUnicodeMaps) {
    // The horizontal box line crosses the whole cell in the middle, in both fonts.
    int full16 = 0, full8 = 0;
    // A row of FFh reaches both edges of the glyph, which lets neighbouring cells join into one
    // line.
    for (uint8_t row : render::Glyphs8x16[0xC4]) full16 += row == 0xFF;
    for (uint8_t row : render::Glyphs8x8[0xC4]) full8 += row == 0xFF;
    EXPECT_GE(full16, 1);
    EXPECT_GE(full8, 1);
    // The blank, the null and the no-break blank are empty; letters and the control
    // range's pictures are not; capital and small letters differ.
    for (uint8_t blank : {0x00, 0x20, 0xFF}) {
        // Each table entry is an array of known length, so the loop covers all the rows of that
        // glyph and no others.
        for (uint8_t row : render::Glyphs8x16[blank]) EXPECT_EQ(row, 0) << int(blank);
        for (uint8_t row : render::Glyphs8x8[blank]) EXPECT_EQ(row, 0) << int(blank);
    }
    for (uint8_t shown : {0x01, 0x03, 0x41, 0x61, 0x84, 0xA0, 0xE1, 0xFE}) {
        int lit = 0;
        // This counts rows with any pixel set, not pixels; one such row is enough.
        for (uint8_t row : render::Glyphs8x16[shown]) lit += row != 0;
        EXPECT_GT(lit, 0) << std::hex << int(shown);
    }
    // The rows are copied into vectors so that their contents are compared; the bare arrays would
    // compare as addresses and differ even for equal glyphs.
    EXPECT_NE(std::vector<uint8_t>(render::Glyphs8x16['A'], render::Glyphs8x16['A'] + 16),
              std::vector<uint8_t>(render::Glyphs8x16['a'], render::Glyphs8x16['a'] + 16));
}

} // namespace
