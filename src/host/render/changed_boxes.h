// What changed between two frames: found tile by tile, cut down to the pixels that
// differ, so that a frame in which a few figures move redraws a few small boxes.
#pragma once

#include <cstdint>
#include <vector>

#include "host/render/picture_rect.h"

namespace render {

// The boxes, in pixels of a picture `width` x `height`, that hold every pixel in which
// `now` differs from `before`; each lies within one band of tile rows.
std::vector<Rect> changed_boxes(const uint8_t* now, const uint8_t* before, int width, int height);
std::vector<Rect> changed_boxes(const uint32_t* now, const uint32_t* before, int width, int height);

} // namespace render
