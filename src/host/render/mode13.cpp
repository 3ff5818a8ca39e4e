/*
 * Turns plane bytes into colours through a table built once from the DAC, box by box, so a full
 * picture and a partial update share one loop.
 */
#include "host/render/mode13.h"

#include <cstring>

namespace render {

void dac_colours(const uint8_t (*dac)[3], uint32_t colours[256]) {
    for (int i = 0; i < 256; i++) {
        colours[i] = uint32_t(expand6(dac[i][0] & 0x3F)) << 16 |
                     uint32_t(expand6(dac[i][1] & 0x3F)) << 8 | expand6(dac[i][2] & 0x3F);
    }
}

void refresh_boxes(const uint8_t* plane, const uint32_t colours[256],
                   const std::vector<Rect>& boxes, Image& image, uint8_t* kept) {
    for (const Rect& box : boxes) {
        for (int row = box.y; row < box.y + box.height; row++) {
            // One index serves plane, image and copy, as all are 320 wide; boxes must lie inside
            // the picture, for nothing is clipped here.
            size_t at = size_t(row) * 320 + size_t(box.x);
            for (size_t i = at; i < at + size_t(box.width); i++)
                image.pixels[i] = colours[plane[i]];
            if (kept) std::memcpy(kept + at, plane + at, size_t(box.width));
        }
    }
}

} // namespace render
