// Where the picture goes in the window: every mode is shown at 4:3, as a monitor showed
// it, in the largest such rectangle the window holds, centred, with black bars around.
#pragma once

namespace render {

struct Rect {
    int x, y, width, height;
    bool operator==(const Rect&) const = default;
};

// The 4:3 rectangle in a window of the given size.
Rect picture_rect(int window_width, int window_height);

// The integer factor by which a picture is first enlarged pixel by pixel, so that the
// smooth scaling after it only ever shrinks a little: crisp pixels, even spacing.
int integer_factor(int source, int destination);

} // namespace render
