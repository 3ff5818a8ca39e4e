/*
 * Finds where two equally sized frames differ and returns small boxes for redrawing. Each band of
 * rows is compared whole, and a band that differs is searched in tiles; neighbouring tiles that
 * differ are joined into one area, which is trimmed to its outermost differing pixels. For a
 * palette picture, refresh_boxes then carries such boxes into the image and the kept copy, with a
 * colour table that dac_colours can fill.
 */
#include "host/sdl/changes.h"

#include <algorithm>
#include <cstring>

namespace sdlhost {

namespace {

constexpr int TileWidth = 16;
constexpr int TileHeight = 8;

template <typename Pixel>
bool tile_differs(const Pixel* now, const Pixel* before, int width, Rect tile) {
    if constexpr (sizeof(Pixel) == 1) {
        // A whole tile of palette indices is two 8-byte words a row: compared as such,
        // without a call for every row.
        if (tile.width == TileWidth) {
            uint64_t differ = 0;
            for (int row = tile.y; row < tile.y + tile.height; row++) {
                size_t at = size_t(row) * size_t(width) + size_t(tile.x);
                uint64_t a[2], b[2];
                // The load goes through memcpy because a row may start at an address not aligned
                // for uint64_t. The two words cover exactly TileWidth bytes, so the array size and
                // that constant must change together.
                std::memcpy(a, now + at, sizeof a);
                std::memcpy(b, before + at, sizeof b);
                differ |= (a[0] ^ b[0]) | (a[1] ^ b[1]);
            }
            return differ != 0;
        }
    }
    for (int row = tile.y; row < tile.y + tile.height; row++) {
        size_t at = size_t(row) * size_t(width) + size_t(tile.x);
        if (std::memcmp(now + at, before + at, size_t(tile.width) * sizeof(Pixel)) != 0) {
            return true;
        }
    }
    return false;
}

// The smallest rectangle of `area` that holds every pixel that differs.
template <typename Pixel>
Rect tight_box(const Pixel* now, const Pixel* before, int width, Rect area) {
    // The edges start outside the area, so the first differing row sets them. The area must hold
    // at least one difference, or the returned width would be negative; boxes_of passes only runs
    // with a differing tile.
    int left = area.x + area.width, right = area.x - 1, top = -1, bottom = -1;
    for (int row = area.y; row < area.y + area.height; row++) {
        const Pixel* p = now + size_t(row) * size_t(width);
        const Pixel* q = before + size_t(row) * size_t(width);
        int first = area.x;
        while (first < area.x + area.width && p[first] == q[first]) first++;
        if (first == area.x + area.width) continue;
        // The scan back needs no bound: it stops at first at the latest.
        int last = area.x + area.width - 1;
        while (p[last] == q[last]) last--;
        left = std::min(left, first);
        right = std::max(right, last);
        if (top < 0) top = row;
        bottom = row;
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

template <typename Pixel>
std::vector<Rect> boxes_of(const Pixel* now, const Pixel* before, int width, int height) {
    std::vector<Rect> boxes;
    for (int y = 0; y < height; y += TileHeight) {
        int band = std::min(TileHeight, height - y);
        // Most bands of most frames are as they were: one look at the whole band first.
        size_t band_at = size_t(y) * size_t(width);
        if (std::memcmp(now + band_at, before + band_at,
                        size_t(band) * size_t(width) * sizeof(Pixel)) == 0) {
            continue;
        }
        // Left edge of the current run of differing tiles, -1 outside one. If the tiles at 32 and
        // 48 differ and the one at 64 does not, the area is x 32, width 32.
        int run = -1;
        for (int x = 0; x <= width; x += TileWidth) {
            bool differs = x < width && tile_differs(now, before, width,
                                                     {x, y, std::min(TileWidth, width - x), band});
            if (differs && run < 0) run = x;
            if (differs || run < 0) continue;
            boxes.push_back(
                tight_box(now, before, width, {run, y, std::min(x, width) - run, band}));
            run = -1;
        }
    }
    return boxes;
}

} // namespace

// Palette indices are compared, so a new palette over the same indices gives no box.
std::vector<Rect> changed_boxes(const uint8_t* now, const uint8_t* before, int width, int height) {
    return boxes_of(now, before, width, height);
}

std::vector<Rect> changed_boxes(const uint32_t* now, const uint32_t* before, int width,
                                int height) {
    return boxes_of(now, before, width, height);
}

void refresh_boxes(const uint8_t* plane, const uint32_t colours[256],
                   const std::vector<Rect>& boxes, render::Image& image, uint8_t* kept) {
    for (const Rect& box : boxes) {
        for (int row = box.y; row < box.y + box.height; row++) {
            // Rows are 320 pixels long here: x 5 in row 2 is offset 645.
            size_t at = size_t(row) * 320 + size_t(box.x);
            for (size_t i = at; i < at + size_t(box.width); i++)
                image.pixels[i] = colours[plane[i]];
            // From here on, comparing plane with kept finds this stretch equal until the plane
            // changes again.
            std::memcpy(kept + at, plane + at, size_t(box.width));
        }
    }
}

void dac_colours(const uint8_t (*dac)[3], uint32_t colours[256]) {
    for (int i = 0; i < 256; i++) {
        colours[i] = uint32_t(render::expand6(dac[i][0])) << 16 |
                     uint32_t(render::expand6(dac[i][1])) << 8 | render::expand6(dac[i][2]);
    }
}

} // namespace sdlhost
