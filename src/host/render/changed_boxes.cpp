#include "host/render/changed_boxes.h"

#include <algorithm>
#include <cstring>

namespace render {

namespace {

constexpr int TileWidth = 8;
constexpr int TileHeight = 8;

// Marks the tiles of the band of rows [y, y + band) in which a pixel differs.
template <typename Pixel>
void differing_tiles(const Pixel* now, const Pixel* before, int width, int y, int band,
                     std::vector<uint8_t>& differs) {
    int tiles = (width + TileWidth - 1) / TileWidth;
    differs.assign(size_t(tiles), 0);
    if constexpr (sizeof(Pixel) == 1) {
        // A tile of palette indices is an 8-byte word a row: the band's rows are folded
        // into one row of words, which differ where a tile does.
        if (width % TileWidth == 0 && tiles <= 128) {
            uint64_t folded[128] = {};
            for (int row = y; row < y + band; row++) {
                const uint8_t* a = now + size_t(row) * size_t(width);
                const uint8_t* b = before + size_t(row) * size_t(width);
                for (int t = 0; t < tiles; t++) {
                    uint64_t p, q;
                    std::memcpy(&p, a + t * TileWidth, 8);
                    std::memcpy(&q, b + t * TileWidth, 8);
                    folded[t] |= p ^ q;
                }
            }
            for (int t = 0; t < tiles; t++) differs[size_t(t)] = folded[t] != 0;
            return;
        }
    }
    for (int t = 0; t < tiles; t++) {
        int x = t * TileWidth;
        size_t bytes = size_t(std::min(TileWidth, width - x)) * sizeof(Pixel);
        for (int row = y; row < y + band && !differs[size_t(t)]; row++) {
            size_t at = size_t(row) * size_t(width) + size_t(x);
            differs[size_t(t)] = std::memcmp(now + at, before + at, bytes) != 0;
        }
    }
}

// The smallest rectangle of `area` that holds every pixel that differs.
template <typename Pixel>
Rect tight_box(const Pixel* now, const Pixel* before, int width, Rect area) {
    int left = area.x + area.width, right = area.x - 1, top = -1, bottom = -1;
    for (int row = area.y; row < area.y + area.height; row++) {
        const Pixel* p = now + size_t(row) * size_t(width);
        const Pixel* q = before + size_t(row) * size_t(width);
        int first = area.x;
        while (first < area.x + area.width && p[first] == q[first]) first++;
        if (first == area.x + area.width) continue;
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
    std::vector<uint8_t> differs;
    for (int y = 0; y < height; y += TileHeight) {
        int band = std::min(TileHeight, height - y);
        // Most bands of most frames are as they were: one look at the whole band first.
        size_t band_at = size_t(y) * size_t(width);
        if (std::memcmp(now + band_at, before + band_at,
                        size_t(band) * size_t(width) * sizeof(Pixel)) == 0) {
            continue;
        }
        differing_tiles(now, before, width, y, band, differs);
        int tiles = int(differs.size());
        for (int t = 0; t < tiles;) {
            if (!differs[size_t(t)]) {
                t++;
                continue;
            }
            int run = t;
            while (t < tiles && differs[size_t(t)]) t++;
            int x = run * TileWidth;
            boxes.push_back(
                tight_box(now, before, width, {x, y, std::min(t * TileWidth, width) - x, band}));
        }
    }
    return boxes;
}

} // namespace

std::vector<Rect> changed_boxes(const uint8_t* now, const uint8_t* before, int width, int height) {
    return boxes_of(now, before, width, height);
}

std::vector<Rect> changed_boxes(const uint32_t* now, const uint32_t* before, int width,
                                int height) {
    return boxes_of(now, before, width, height);
}

} // namespace render
