// Mode 13h as a person sees it: each byte of the 320x200 plane picks one of the DAC's 256
// colours, whose 6-bit components are brought to the 8-bit scale. The captures draw the
// whole picture this way and the window only the boxes that changed: one rendering.
#pragma once

#include <cstdint>
#include <vector>

#include "host/render/display.h"
#include "host/render/picture_rect.h"

namespace render {

// The 256 colours of the DAC as 0xRRGGBB.
void dac_colours(const uint8_t (*dac)[3], uint32_t colours[256]);

// The pixels of each box go through the colour table into `image` (320x200), and the
// plane's bytes into `kept` when it is given.
void refresh_boxes(const uint8_t* plane, const uint32_t colours[256],
                   const std::vector<Rect>& boxes, Image& image, uint8_t* kept);

} // namespace render
