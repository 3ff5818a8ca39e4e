// What a frame redraws: the boxes that hold every changed pixel, and a mode 13h picture
// brought up to date box by box exactly as the shared renderer draws it whole.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/render/render.h"
#include "pc/machine.h"

namespace {

using render::Rect;

TEST(ChangedBoxes, HoldEveryChangeAndLittleElse) {
    struct Case {
        const char* what;
        std::vector<Rect> changes; // rectangles of pixels set to 1
        std::vector<Rect> boxes;
    };
    // Boxes break at multiples of eight rows: rows 5 to 17 come back as 5-7, 8-15 and 16-17.
    // Distant changes in one band stay apart, but columns 17 and 31 join into one box 15 wide,
    // although the 13 columns between them did not change.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"one pixel", {{100, 50, 1, 1}}, {{100, 50, 1, 1}}},
        {"a figure across tiles and bands",
         {{30, 5, 15, 13}},
         {{30, 5, 15, 3}, {30, 8, 15, 8}, {30, 16, 15, 2}}},
        {"two figures in one band",
         {{0, 0, 4, 4}, {300, 2, 20, 3}},
         {{0, 0, 4, 4}, {300, 2, 20, 3}}},
        {"the two edges of a moved box in one tile run",
         {{17, 9, 1, 5}, {31, 9, 1, 5}},
         {{17, 9, 15, 5}}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> before(64000, 0), now(64000, 0);
        for (const Rect& r : c.changes) {
            for (int y = r.y; y < r.y + r.height; y++) std::memset(&now[y * 320 + r.x], 1, r.width);
        }
        // The vectors are compared in order, so the boxes must also come in the listed sequence,
        // top to bottom and left to right.
        EXPECT_EQ(render::changed_boxes(now.data(), before.data(), 320, 200), c.boxes) << c.what;
    }
}

TEST(RefreshBoxes, GivesThePictureTheRendererDraws) {
    pc::Machine machine;
    machine.vga.set_mode(0x13);
    uint8_t* plane = machine.vga.plane();
    for (int i = 0; i < 64000; i++) plane[i] = uint8_t(i * 7 / 5);
    machine.vga.set_dac(200, 0x2A, 0x15, 0x3F);
    render::Image image = render::render_display(machine.display());
    // The image and the kept bytes must describe the same picture before the refresh, because
    // pixels outside the boxes are not redrawn.
    std::vector<uint8_t> kept(plane, plane + 64000);
    uint32_t colours[256];
    render::dac_colours(machine.display().dac, colours);

    // The block covers rows 40 to 59, so it spans several bands; the second change is the very
    // last pixel, where a bound one short would miss it.
    for (int y = 40; y < 60; y++) std::memset(plane + y * 320 + 10, 200, 25);
    plane[63999] = 3;
    std::vector<Rect> boxes = render::changed_boxes(plane, kept.data(), 320, 200);
    render::refresh_boxes(plane, colours, boxes, image, kept.data());

    EXPECT_EQ(image.pixels, render::render_display(machine.display()).pixels);
    // The refresh must also bring the kept copy up to date, or the next comparison would report
    // the same changes again.
    EXPECT_EQ(std::memcmp(kept.data(), plane, 64000), 0);
    // Row 50, column 20 lies in the block of value 200, whose DAC components 2A, 15 and 3F widen
    // to AA, 55 and FF. This fixed value would catch both drawing paths sharing one wrong colour.
    EXPECT_EQ(image.pixels[50 * 320 + 20], 0xAA55FFu);
}

} // namespace
