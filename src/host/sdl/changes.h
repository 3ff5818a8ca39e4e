// What changed between two frames: found tile by tile, cut down to the pixels that
// differ, so that a frame in which a few figures move redraws a few small boxes.
#pragma once

#include <cstdint>
#include <vector>

#include "host/render/render.h"
#include "host/sdl/layout.h"

namespace sdlhost {

// The boxes, in pixels of a picture `width` x `height`, that hold every pixel in which
// `now` differs from `before`; each lies within one band of tile rows.
std::vector<Rect> changed_boxes(const uint8_t* now, const uint8_t* before, int width, int height);
std::vector<Rect> changed_boxes(const uint32_t* now, const uint32_t* before, int width, int height);

// A mode 13h picture brought up to date box by box: the pixels of each box go through the
// colour table into `image` (320x200), and the plane's bytes into `kept`.
void refresh_boxes(const uint8_t* plane, const uint32_t colours[256],
                   const std::vector<Rect>& boxes, render::Image& image, uint8_t* kept);

// The 256 colours of the DAC as the picture shows them.
void dac_colours(const uint8_t (*dac)[3], uint32_t colours[256]);

} // namespace sdlhost
