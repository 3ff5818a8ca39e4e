// The picture's place in the window and its scaling, and the DAC's colours on screen.
#include <gtest/gtest.h>

#include "host/render/picture_rect.h"
#include "host/render/render.h"

namespace {

using render::Rect;

TEST(PictureRect, FourToThreeCentredInAnyWindow) {
    struct Case {
        int width, height;
        Rect expected;
    };
    const Case cases[] = {
        {960, 720, {0, 0, 960, 720}},     // the window as it opens
        {1280, 720, {160, 0, 960, 720}},  // wide: bars left and right
        {1001, 700, {34, 0, 933, 700}},   // odd width, 933.3 rounds down
        {801, 1000, {0, 199, 801, 601}},  // tall and odd: 600.75 rounds up
        {1279, 1023, {0, 32, 1279, 959}}, // both odd
        {1366, 768, {171, 0, 1024, 768}}, // a laptop's screen in fullscreen
        {1, 1, {0, 0, 1, 1}},
        {0, 480, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Rect r = render::picture_rect(c.width, c.height);
        EXPECT_EQ(r, c.expected) << c.width << "x" << c.height;
        EXPECT_LE(r.x + r.width, c.width);
        EXPECT_LE(r.y + r.height, c.height);
    }
}

TEST(IntegerFactor, EnlargesToTheFirstMultipleAtOrPastTheTarget) {
    struct Case {
        int source, destination, factor;
    };
    const Case cases[] = {
        {320, 960, 3}, {200, 720, 4}, {720, 960, 2},     {400, 720, 2},
        {320, 320, 1}, {320, 200, 1}, {200, 100000, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(render::integer_factor(c.source, c.destination), c.factor)
            << c.source << " to " << c.destination;
    }
}

TEST(DacColour, SixBitComponentsFillTheEightBitScale) {
    const uint8_t cases[][2] = {{0x00, 0x00}, {0x01, 0x04}, {0x2A, 0xAA}, {0x3F, 0xFF}};
    for (const auto& c : cases) EXPECT_EQ(render::expand6(c[0]), c[1]) << int(c[0]);
}

} // namespace
