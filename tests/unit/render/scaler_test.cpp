// The enlargement to the window: whole pixels first, smoothing only where the last step
// is not a whole multiple, and a redrawn box matching the picture drawn whole.
#include <gtest/gtest.h>

#include <vector>

#include "host/render/scaler.h"

namespace {

using render::Rect;
using render::Scaler;

std::vector<uint32_t> picture(int width, int height) {
    std::vector<uint32_t> p(size_t(width * height));
    for (size_t i = 0; i < p.size(); i++) p[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
    return p;
}

TEST(Scaler, ColumnsStayWholeAndRowsBlendOnlyNeighbours) {
    // 320x200 in windows whose width is a whole multiple of it: two to five times across,
    // and down 2.4, 3.6, 4.8 or exactly 6 times.
    struct Case {
        int width, height;
    };
    const Case cases[] = {{640, 480}, {960, 720}, {1280, 960}, {1920, 1200}};
    std::vector<uint32_t> source = picture(320, 200);
    for (const Case& c : cases) {
        int factor = c.width / 320;
        Scaler scaler;
        scaler.configure(320, 200, {0, 0, c.width, c.height});
        std::vector<uint32_t> out(size_t(c.width * c.height), 0);
        EXPECT_EQ(scaler.draw(source.data(), {0, 0, 320, 200}, out.data(), c.width),
                  (Rect{0, 0, c.width, c.height}));
        int blended_rows = 0;
        for (int v = 0; v < c.height; v++) {
            bool blended = false;
            for (int u = 0; u < c.width; u++) {
                uint32_t pixel = out[size_t(v * c.width + u)];
                int column = u / factor, row = v * 200 / c.height;
                ASSERT_EQ(pixel, out[size_t(v * c.width + column * factor)])
                    << c.width << "x" << c.height << " at " << u << "," << v;
                bool whole = false;
                for (int r = std::max(row - 1, 0); r <= std::min(row + 1, 199); r++) {
                    whole |= pixel == source[size_t(r * 320 + column)];
                }
                blended |= !whole;
            }
            blended_rows += blended;
        }
        // Enlarged to the next whole multiple down, the picture leaves room for one blend
        // per source row; a whole multiple needs none.
        if (c.height % 200 == 0) {
            EXPECT_EQ(blended_rows, 0) << c.width << "x" << c.height;
        } else {
            EXPECT_GT(blended_rows, 0) << c.width << "x" << c.height;
            EXPECT_LE(blended_rows, 200) << c.width << "x" << c.height;
        }
    }
}

TEST(Scaler, RedrawingAChangedBoxAloneGivesTheWholePicture) {
    struct Case {
        int width, height;
        Rect destination, box;
    };
    const Case cases[] = {
        {320, 200, {0, 0, 960, 720}, {100, 50, 17, 15}},
        {320, 200, {171, 0, 1024, 768}, {0, 0, 5, 5}},     // fullscreen on a laptop
        {720, 400, {34, 0, 933, 700}, {700, 390, 20, 10}}, // text mode, odd window
        {320, 200, {0, 0, 300, 225}, {319, 199, 1, 1}},    // smaller than the picture
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> source = picture(c.width, c.height);
        Scaler scaler;
        scaler.configure(c.width, c.height, c.destination);
        int pitch = c.destination.x + c.destination.width;
        size_t size = size_t(pitch * (c.destination.y + c.destination.height));
        std::vector<uint32_t> part(size, 0), whole(size, 0);
        scaler.draw(source.data(), {0, 0, c.width, c.height}, part.data(), pitch);
        for (int y = c.box.y; y < c.box.y + c.box.height; y++) {
            for (int x = c.box.x; x < c.box.x + c.box.width; x++)
                source[size_t(y * c.width + x)] ^= 0xFFFFFF;
        }
        Rect out = scaler.draw(source.data(), c.box, part.data(), pitch);
        scaler.draw(source.data(), {0, 0, c.width, c.height}, whole.data(), pitch);
        EXPECT_GT(out.width, 0);
        EXPECT_TRUE(part == whole)
            << c.width << "x" << c.height << " box at " << c.box.x << "," << c.box.y;
    }
}

} // namespace
