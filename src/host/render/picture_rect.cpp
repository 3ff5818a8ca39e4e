#include "host/render/picture_rect.h"

namespace render {

Rect picture_rect(int window_width, int window_height) {
    if (window_width <= 0 || window_height <= 0) return {0, 0, 0, 0};
    // Rounded to the nearest pixel; the bars take what is left, the odd pixel on the far side.
    int width = window_width;
    int height = (window_width * 3 + 2) / 4;
    if (height > window_height) {
        height = window_height;
        width = (window_height * 4 + 1) / 3;
        if (width > window_width) width = window_width;
    }
    return {(window_width - width) / 2, (window_height - height) / 2, width, height};
}

int integer_factor(int source, int destination) {
    if (source <= 0 || destination <= source) return 1;
    int factor = (destination + source - 1) / source;
    return factor > 16 ? 16 : factor;
}

} // namespace render
